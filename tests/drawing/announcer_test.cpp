// SPDX-License-Identifier: GPL-3.0-or-later
// The announcer as a screen reader meets it: told that a notification
// appeared, the reader asks for that notification's words a moment later,
// when more may have been said.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <vector>

#include "drawing/accessible.h"

namespace {

// The notifications in the window's accessible tree, as a reader finds
// them, with what each reads now.
void Collect(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& out) {
  if (!iface) return;
  if (iface->role() == QAccessible::Notification) out.push_back(iface);
  for (int i = 0; i < iface->childCount(); ++i) Collect(iface->child(i), out);
}

class AnnouncerTest : public ::testing::Test {
 protected:
  std::vector<QAccessibleInterface*> Notifications() {
    std::vector<QAccessibleInterface*> found;
    Collect(QAccessible::queryAccessibleInterface(&window), found);
    return found;
  }
  // The one notification that reads `text` now (null: none or several).
  QAccessibleInterface* Reading(const QString& text) {
    QAccessibleInterface* one = nullptr;
    for (QAccessibleInterface* n : Notifications())
      if (n->text(QAccessible::Name) == text) {
        if (one) return nullptr;
        one = n;
      }
    return one;
  }
  void Message(const QStringList& sentences) {
    for (const QString& s : sentences) announcer->Say(s);
    announcer->Flush();
  }

  QWidget window;
  TAnnouncer* announcer = new TAnnouncer(&window);
};

// The player's move and, right after it, the computer's one-cell reply: the
// notification of the first still reads the first when the second is sent,
// so a reader that asks late does not say the second twice.
TEST_F(AnnouncerTest, AMessageKeepsItsWordsWhenTheNextFollowsAtOnce) {
  Message({QStringLiteral("je zet: rij 2, 1 munt")});
  QAccessibleInterface* first = Reading(QStringLiteral("je zet: rij 2, 1 munt."));
  ASSERT_NE(first, nullptr);
  Message({QStringLiteral("de computer schuift 1 vakje"), QStringLiteral("jij bent aan zet")});
  EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "je zet: rij 2, 1 munt.");
  QAccessibleInterface* second = Reading(QStringLiteral("de computer schuift 1 vakje. jij bent aan zet."));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(announcer->Spoken().toStdString(), "de computer schuift 1 vakje. jij bent aan zet.");
}

// A burst as long as the ring of notifications: each message still reads as
// itself once all have been sent.
TEST_F(AnnouncerTest, EveryMessageOfABurstReadsAsItself) {
  for (int i = 0; i < TAnnouncer::kNotices; ++i) Message({QStringLiteral("bericht %1").arg(i)});
  for (int i = 0; i < TAnnouncer::kNotices; ++i)
    EXPECT_NE(Reading(QStringLiteral("bericht %1.").arg(i)), nullptr) << i;
}

}  // namespace
