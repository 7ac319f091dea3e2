/*
 * A recursive-descent parser that turns JSON text into a tree of JsonValue. Parse runs one Parser
 * over the document; Value picks a branch by the next character, calls itself for nested items and
 * leaves strings and numbers to their own readers. All of them share m_pos, which only moves
 * forward. The first error is thrown from whatever depth it occurs at and caught in Parse, which
 * turns its offset into a line and column.
 */
#include "tools/save/JsonValue.h"

#include <cstdint>

namespace {

// `at` is a byte offset from 0; the line and column are worked out only once parsing has failed.
struct SyntaxError {
  std::string what;
  size_t at;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  // Only white space may follow the value: "1 2" fails at the 2.
  JsonValue Document() {
    JsonValue value = Value(0);
    Space();
    if (m_pos != m_text.size()) Fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void Fail(std::string what) const { throw SyntaxError{std::move(what), m_pos}; }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  // The '\0' at the end matches no JSON token, so callers can compare without testing for the end
  // first. A real zero byte in the text looks the same, which is why the error messages ask AtEnd.
  char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
  void Space() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      ++m_pos;
    }
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string(AtEnd() ? "unexpected end, " : "") + "expected '" + c + "'");
    ++m_pos;
  }
  // Compares only the word's own length: "truex" passes here, and the "x" is refused by whatever
  // reads next.
  void Word(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) Fail("unknown word");
    m_pos += word.size();
  }

  // `depth` counts the arrays and objects around the value: one inside 64 of them is still read,
  // one inside 65 is refused. This also bounds the recursion on the call stack.
  JsonValue Value(int depth) {
    if (depth > JsonValue::kMaxDepth) Fail("nested too deeply");
    Space();
    JsonValue value;
    switch (Peek()) {
      case '{':
        value.kind = JsonValue::Kind::Object;
        ++m_pos;
        Space();
        // The empty object is handled apart so that the loop can demand a name after each comma;
        // '{"a":1,}' therefore fails in String.
        if (Peek() == '}') {
          ++m_pos;
          return value;
        }
        for (;;) {
          Space();
          std::string name = String();
          Space();
          Expect(':');
          value.members.emplace_back(std::move(name), Value(depth + 1));
          Space();
          if (Peek() == '}') break;
          Expect(',');
        }
        ++m_pos;
        return value;
      case '[':
        value.kind = JsonValue::Kind::Array;
        ++m_pos;
        Space();
        if (Peek() == ']') {
          ++m_pos;
          return value;
        }
        for (;;) {
          // As with objects, "[1,]" is refused: after the comma Value meets "]" and Number rejects
          // it.
          value.items.push_back(Value(depth + 1));
          Space();
          if (Peek() == ']') break;
          Expect(',');
        }
        ++m_pos;
        return value;
      case '"':
        value.kind = JsonValue::Kind::String;
        value.text = String();
        return value;
      case 't':
        Word("true");
        value.kind = JsonValue::Kind::Boolean;
        value.boolean = true;
        return value;
      case 'f':
        Word("false");
        value.kind = JsonValue::Kind::Boolean;
        return value;
      case 'n':
        Word("null");
        return value;
      // Anything that starts no other value lands here, so Number also reports stray characters
      // and a missing value.
      default:
        value.kind = JsonValue::Kind::Number;
        value.number = Number();
        return value;
    }
  }

  std::string Number() {
    const size_t start = m_pos;
    auto digits = [this] {
      const size_t from = m_pos;
      while (Peek() >= '0' && Peek() <= '9') ++m_pos;
      return m_pos - from;
    };
    if (Peek() == '-') ++m_pos;
    // Nothing more is taken for the integer part after a leading zero: "012" yields "0", and the
    // "1" is then refused by the next reader.
    if (Peek() == '0') {
      ++m_pos;
    } else if (digits() == 0) {
      Fail(AtEnd() ? "unexpected end" : "unexpected character");
    }
    if (Peek() == '.') {
      ++m_pos;
      if (digits() == 0) Fail("digits expected after '.'");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++m_pos;
      if (Peek() == '+' || Peek() == '-') ++m_pos;
      if (digits() == 0) Fail("digits expected in the exponent");
    }
    return std::string(m_text.substr(start, m_pos - start));
  }

  // U+20AC takes three bytes: 0xE0 | 0x2 = E2, 0x80 | 0x02 = 82, 0x80 | 0x2C = AC. String refuses
  // lone surrogates before calling this, so none is encoded.
  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  uint32_t Hex4() {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        // m_pos still stands on the offending character, so the error points at it and not at the
        // start of the escape.
        Fail("bad \\u escape");
      }
      code = code * 16 + digit;
      ++m_pos;
    }
    return code;
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (AtEnd()) Fail("unterminated string");
      const char c = m_text[m_pos++];
      if (c == '"') return out;
      // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
      // as control characters. Such bytes are copied as they are, without a check that they form
      // valid UTF-8.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (AtEnd()) Fail("unterminated string");
      const char escape = m_text[m_pos++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t code = Hex4();
          if (code >= 0xD800 && code < 0xDC00 && m_text.substr(m_pos, 2) == "\\u") {
            m_pos += 2;
            const uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
            // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xD800 && code <= 0xDFFF) {
            Fail("lone surrogate");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }

  // Only a view, so the document must outlive the parser; the values it returns hold their own
  // copies.
  std::string_view m_text;
  size_t m_pos = 0;
};

}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view document, std::string& error) {
  try {
    return Parser(document).Document();
  } catch (const SyntaxError& syntax) {
    size_t line = 1;
    size_t column = 1;
    // Columns count bytes, so a two-byte letter such as "é" moves the column by 2.
    for (size_t i = 0; i < syntax.at && i < document.size(); ++i) {
      if (document[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error =
        "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + syntax.what;
    return std::nullopt;
  }
}
