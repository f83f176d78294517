// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_text.h"

#include "help/help_markup.h"

// Style codes add nothing, tabs become spaces, and a link with digits trims what came before and
// adds ", pagina" with its digits: "zie \i7" gives "zie, pagina 7".
QString PlainHelpLine(const QString& line) {
  QString out;
  for (const HelpToken& token : TokenizeHelpLine(line)) {
    switch (token.kind) {
      case HelpToken::Text:
        out += QString(token.text).replace(QLatin1Char('\t'), QLatin1Char(' '));
        break;
      case HelpToken::Tab:
        out += QLatin1Char(' ');
        break;
      case HelpToken::Link:
        // The page number shown after the code is said as the page it opens.
        if (!token.text.isEmpty()) out = out.trimmed() + QStringLiteral(", pagina ") + token.text;
        break;
      default:
        break;  // how the text looks: nothing to say
    }
  }
  return out.simplified();
}

QString PlainHelpPage(const QStringList& source, int page) {
  QStringList lines;
  const int first = 25 * (page - 1);
  for (int i = 0; i <= 24 && first + i < source.size(); ++i) {
    const QString text = i == 0 ? source[first].simplified() : PlainHelpLine(source[first + i]);
    if (!text.isEmpty()) lines << text;
  }
  return lines.join(QLatin1Char('\n'));
}

QString HelpPageName(const QStringList& source, int page, int pageCount) {
  const int first = 25 * (page - 1);
  // A page starting past the source's end has no title, and the name then has no ": " part.
  const QString title = first < source.size() ? source[first].simplified() : QString();
  QString name = QStringLiteral("pagina %1 van %2").arg(page).arg(pageCount);
  if (!title.isEmpty()) name += QStringLiteral(": ") + title;
  return name;
}
