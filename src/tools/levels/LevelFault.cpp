/*
 * Joins the filled-in parts; an empty language or word leaves no stray separator.
 */
#include "tools/levels/LevelFault.h"

std::string LevelFault::ToLine() const {
  std::string line = where + ": ";
  if (!language.empty()) line += language + ": ";
  if (!word.empty()) line += "\"" + word + "\": ";
  return line + message;
}
