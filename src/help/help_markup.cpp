// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_markup.h"

#include <algorithm>

namespace {

// The codes, by their character in lower case.
struct Code {
  char16_t c;
  HelpToken::Kind kind;
};
constexpr Code kCodes[] = {
    {u'f', HelpToken::Bold},   {u'l', HelpToken::Large},      {u'b', HelpToken::Lowered},
    {u'p', HelpToken::Raised}, {u's', HelpToken::NormalSize}, {u't', HelpToken::Tab},
    {u'm', HelpToken::Shaded}, {u'[', HelpToken::FrameEdge},  {u'n', HelpToken::Normal},
    {u'i', HelpToken::Link},
};

// The code after a backslash, in either case; false: no code.
bool CodeKind(QChar c, HelpToken::Kind& kind) {
  const char16_t lower = c.toLower().unicode();
  for (const Code& code : kCodes)
    if (code.c == lower) {
      kind = code.kind;
      return true;
    }
  return false;
}

}  // namespace

std::vector<HelpToken> TokenizeHelpLine(QStringView line) {
  std::vector<HelpToken> tokens;
  const qsizetype size = line.size();
  qsizetype k = 0;
  while (k < size) {
    if (line[k] != QLatin1Char('\\')) {
      if (tokens.empty() || tokens.back().kind != HelpToken::Text) tokens.push_back({});
      tokens.back().text += line[k++];
      continue;
    }
    while (k < size && line[k] == QLatin1Char('\\')) ++k;
    if (k == size) break;  // a backslash ending the line
    HelpToken code;
    if (!CodeKind(line[k++], code.kind)) continue;  // not a code: dropped
    if (code.kind == HelpToken::Link) {
      // The page: the digits right after the code. Capped while read, so a
      // long row of digits cannot overflow, then to what a page number holds.
      int target = 0;
      for (; k < size && line[k].isDigit(); ++k) {
        code.text += line[k];
        target = std::min(1000, target * 10 + line[k].digitValue());
      }
      code.page = std::min(target, 255);
    }
    tokens.push_back(code);
  }
  return tokens;
}
