// The .NET side of the save file check. Compiled as Game.exe, so its assembly is the one the
// save file's library record names.
//   mono Game.exe dump FILE                   prints the record as one canonical line, then the
//                                              capacities of its lists
//   mono Game.exe write FILE full|needed [nulls]
//                                              writes the record of the canonical line on
//                                              standard input, with member types always or only
//                                              when needed; "nulls" stores empty lists as null
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveChecker {
  static string Ints(IEnumerable<int> values) {
    return "[" + string.Join(",", values.Select(v => v.ToString())) + "]";
  }

  static string Lists(List<int>[] lists) {
    return "[" + string.Join(",", lists.Select(l => Ints(l ?? new List<int>()))) + "]";
  }

  static string Capacities(List<int>[] lists) {
    return Ints(lists.Select(l => l == null ? -1 : l.Capacity));
  }

  static string Bool(bool b) { return b ? "true" : "false"; }

  static string Line(SavesValuesData d) {
    return "lanindex=" + d.lanindex + " coins=" + d.coins + " sound=" + Bool(d.sound) +
           " rate=" + Bool(d.rate) + " progress_ended_levels=" + Ints(d.progress_ended_levels) +
           " etap=" + Ints(d.etap) + " indexSolvedWords=" + Lists(d.indexSolvedWords) +
           " smallhint=" + Lists(d.smallhint) + " dopsmall=" + Lists(d.dopsmall) +
           " bighint=" + Lists(d.bighint);
  }

  // "[1,2]" to its numbers.
  static int[] ParseInts(string text) {
    string inner = text.Substring(1, text.Length - 2);
    return inner.Length == 0 ? new int[0] : inner.Split(',').Select(int.Parse).ToArray();
  }

  // "[[1,2],[],...]" to lists, each built one Add at a time as the game builds them.
  static List<int>[] ParseLists(string text, bool nulls) {
    var lists = new List<List<int>>();
    int at = 1;
    while (at < text.Length - 1) {
      int end = text.IndexOf(']', at);
      var list = new List<int>();
      foreach (int v in ParseInts(text.Substring(at, end - at + 1))) list.Add(v);
      lists.Add(nulls && list.Count == 0 ? null : list);
      at = end + 2;  // past "],"
    }
    return lists.ToArray();
  }

  static SavesValuesData Parse(string line, bool nulls) {
    var fields = new Dictionary<string, string>();
    foreach (string part in line.Trim().Split(' ')) {
      int eq = part.IndexOf('=');
      fields[part.Substring(0, eq)] = part.Substring(eq + 1);
    }
    return new SavesValuesData {
      lanindex = int.Parse(fields["lanindex"]),
      coins = int.Parse(fields["coins"]),
      sound = fields["sound"] == "true",
      rate = fields["rate"] == "true",
      progress_ended_levels = ParseInts(fields["progress_ended_levels"]),
      etap = ParseInts(fields["etap"]),
      indexSolvedWords = ParseLists(fields["indexSolvedWords"], nulls),
      smallhint = ParseLists(fields["smallhint"], nulls),
      dopsmall = ParseLists(fields["dopsmall"], nulls),
      bighint = ParseLists(fields["bighint"], nulls),
    };
  }

  static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    if (args.Length == 2 && args[0] == "dump") {
      object root;
      using (var file = File.OpenRead(args[1])) root = formatter.Deserialize(file);
      var d = (SavesValuesData)root;
      Console.WriteLine(Line(d));
      Console.WriteLine("capacities indexSolvedWords=" + Capacities(d.indexSolvedWords) +
                        " smallhint=" + Capacities(d.smallhint) + " dopsmall=" +
                        Capacities(d.dopsmall) + " bighint=" + Capacities(d.bighint));
      return 0;
    }
    if (args.Length >= 3 && args[0] == "write") {
      var d = Parse(Console.In.ReadToEnd(), args.Length > 3 && args[3] == "nulls");
      formatter.TypeFormat =
          args[2] == "needed" ? FormatterTypeStyle.TypesWhenNeeded : FormatterTypeStyle.TypesAlways;
      using (var file = File.Create(args[1])) formatter.Serialize(file, d);
      return 0;
    }
    Console.Error.WriteLine("usage: Game.exe dump FILE | write FILE full|needed [nulls]");
    return 2;
  }
}
