// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages' mark-up read into tokens: runs of text and the codes
// between them. The help window draws a line from its tokens and the screen
// reader's text is made from the same tokens, so both read a line alike.
//
// A code is a backslash and one character, a letter in either case:
//   \f bold, \l large, \b lowered, \p raised, \s normal size,
//   \t next tab stop, \m grey background, \[ frame edge, \n back to normal,
//   \i<page> a link to the page its digits name (the digits are shown too).
// A run of backslashes acts as one. A backslash at the end of a line, and a
// backslash with a character that is no code, are dropped.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

struct HelpToken {
  enum Kind : char {
    Text,        // characters shown as they are (a tab character too)
    Bold,        // \f
    Large,       // \l
    Lowered,     // \b
    Raised,      // \p
    NormalSize,  // \s
    Tab,         // \t
    Shaded,      // \m
    FrameEdge,   // \[
    Normal,      // \n
    Link,        // \i
  };
  Kind kind = Text;
  // Text: its characters. Link: the digits right after the code, which are
  // shown as text as well; empty when none follow.
  QString text;
  // Link: the page those digits name, at most 255; 0 without digits.
  int page = 0;

  bool operator==(const HelpToken&) const = default;
};

// One source line as tokens, in order. Adjacent characters form one Text
// token; a Link token holds its own digits.
std::vector<HelpToken> TokenizeHelpLine(QStringView line);
