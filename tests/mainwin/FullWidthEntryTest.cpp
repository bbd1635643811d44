// Full-width digits and signs (a Chinese input method in full-width mode) in the entry line:
// typed, committed by the input method or pasted, they read as their ASCII forms.
#include "MainWindowRig.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace {

class FullWidthEntry : public MainWindowRig {
protected:
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < form->tape->rowCount(); ++r)
            out << form->tape->index(r, c).data().toString();
        return out;
    }
    // Keys of a keyboard in full-width mode, each pressed and released with its text.
    void typeWide(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, form->ExprText, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
};

TEST_F(FullWidthEntry, TypedFullWidthFormsAreRecordedAsAscii)
{
    typeWide(QStringLiteral("１２．５＋－２"));
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("12.5+-2"));
    EXPECT_EQ(form->ExprText->cursorPosition(), 7);
    EXPECT_EQ(doubles.sound.names(), (QStringList{"yi1", "er4", "dian3", "wu3", "jia1", "jian3", "er4"}));
    enter();
    revealAll();
    EXPECT_TRUE(doubles.dialogs.shown.empty()) << doubles.dialogs.lastText().toStdString();
    EXPECT_EQ(column(0), QStringList{"12.5+-2"});
    EXPECT_EQ(column(1), QStringList{"10.50"});
}

TEST_F(FullWidthEntry, CommittedAndPastedFullWidthFormsAreRecordedAsAscii)
{
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("３＊（１２"));
    QApplication::sendEvent(form->ExprText, &commit);
    QGuiApplication::clipboard()->setText(QStringLiteral("－２）"));
    form->ExprText->paste();
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("3*(12-2)"));
    // The cursor stays where the edit left it: typing goes on from there.
    form->ExprText->setCursorPosition(1);
    typeWide(QStringLiteral("０"));
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("30*(12-2)"));
    EXPECT_EQ(form->ExprText->cursorPosition(), 2);
    enter();
    revealAll();
    EXPECT_TRUE(doubles.dialogs.shown.empty()) << doubles.dialogs.lastText().toStdString();
    EXPECT_EQ(column(1), QStringList{"300.00"});
}

} // namespace
