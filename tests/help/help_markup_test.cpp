// SPDX-License-Identifier: GPL-3.0-or-later
// The help mark-up read into tokens. Each expected row is written out by
// hand from the mark-up's rules: codes are a backslash and one character in
// either case, a run of backslashes acts as one, a link's digits belong to
// the link, anything else after a backslash is dropped.
#include "help/help_markup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

void PrintTo(const HelpToken& token, std::ostream* os) {
  static const char* const names[] = {"Text",      "Bold",       "Large", "Lowered",
                                      "Raised",    "NormalSize", "Tab",   "Shaded",
                                      "FrameEdge", "Normal",     "Link"};
  *os << names[int(token.kind)];
  if (token.kind == HelpToken::Text || token.kind == HelpToken::Link)
    *os << "(\"" << token.text.toStdString() << "\")";
  if (token.kind == HelpToken::Link) *os << "->" << token.page;
}

namespace {

HelpToken Text(const char* utf8) { return {HelpToken::Text, QString::fromUtf8(utf8), 0}; }
HelpToken Code(HelpToken::Kind kind) { return {kind, QString(), 0}; }
HelpToken Link(const char* digits, int page) {
  return {HelpToken::Link, QString::fromLatin1(digits), page};
}

TEST(HelpMarkup, LinesReadAsTokens) {
  using K = HelpToken;
  struct Case {
    const char* line;
    std::vector<HelpToken> tokens;
  };
  const Case cases[] = {
      {"", {}},
      {"gewone tekst", {Text("gewone tekst")}},
      {"\\fvet\\n", {Code(K::Bold), Text("vet"), Code(K::Normal)}},
      // Every code, in lower and in upper case.
      {"\\f\\l\\b\\p\\s\\t\\m\\[\\n",
       {Code(K::Bold), Code(K::Large), Code(K::Lowered), Code(K::Raised), Code(K::NormalSize),
        Code(K::Tab), Code(K::Shaded), Code(K::FrameEdge), Code(K::Normal)}},
      {"\\F\\L\\B\\P\\S\\T\\M\\N",
       {Code(K::Bold), Code(K::Large), Code(K::Lowered), Code(K::Raised), Code(K::NormalSize),
        Code(K::Tab), Code(K::Shaded), Code(K::Normal)}},
      // A backslash at the end of a line, alone or doubled, is dropped.
      {"ab\\", {Text("ab")}},
      {"\\", {}},
      {"ab\\\\", {Text("ab")}},
      {"\\\\\\", {}},
      // A run of backslashes acts as one.
      {"\\\\f dubbel", {Code(K::Bold), Text(" dubbel")}},
      {"\\\\\\\\ix", {Code(K::Link), Text("x")}},
      // Links: the digits right after the code name the page, one or more.
      {"introductie\t\t\t\\i2", {Text("introductie\t\t\t"), Link("2", 2)}},
      {"game 7\t\t\t\\i11", {Text("game 7\t\t\t"), Link("11", 11)}},
      {"\\I12 tekst", {Link("12", 12), Text(" tekst")}},
      {"\\i0", {Link("0", 0)}},
      {"\\i256", {Link("256", 255)}},
      {"\\i99999", {Link("99999", 255)}},
      {"\\i 3", {Link("", 0), Text(" 3")}},
      {"\\i3\\i", {Link("3", 3), Link("", 0)}},
      {"\\i1\\q2", {Link("1", 1), Text("2")}},
      // Unknown codes are dropped with their backslash; the text around
      // them is one run.
      {"a\\qb", {Text("ab")}},
      {"\\q\\z\\1\\é", {}},
      {"x\\ y", {Text("xy")}},
      // Digits after any other code are plain text.
      {"\\t12", {Code(K::Tab), Text("12")}},
      {"\\[\\mstart\\[\\n",
       {Code(K::FrameEdge), Code(K::Shaded), Text("start"), Code(K::FrameEdge), Code(K::Normal)}},
      {"naïef é", {Text("naïef é")}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TokenizeHelpLine(QString::fromUtf8(c.line)), c.tokens) << c.line;
}

}  // namespace
