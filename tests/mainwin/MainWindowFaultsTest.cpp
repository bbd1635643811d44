// Faults a new user met in the main window: keys handled twice, the tape's in-place editor,
// the copy under the mouse, the help window at closing, the speaker glyph over the entry,
// and the standard buttons' language.
#include "ChineseQtTranslations.h"
#include "HelpWindow.h"
#include "MainWindowRig.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

namespace {

class MainWindowFaults : public MainWindowRig {
protected:
    QString expression(int row) const { return form->tape->index(row, 0).data().toString(); }
    QStringList expressions() const
    {
        QStringList out;
        for (int r = 0; r < form->tape->rowCount(); ++r)
            out << expression(r);
        return out;
    }
    // Opens the list's own editor on a row's expression, as a click on the selected row does,
    // and types the new text over the old one.
    QLineEdit* editRow(int row, const QString& text)
    {
        const QModelIndex index = form->tape->index(row, 0);
        form->ListView1->setCurrentIndex(index);
        form->ListView1->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(form->ListView1->indexWidget(index));
        if (editor) {
            editor->setFocus();
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    }
};

struct TapeKey {
    Qt::Key key;
    const char* question;
    MsgAnswer answer; // one that leaves the tape, so a second handling would ask again
};

void PrintTo(const TapeKey& k, std::ostream* os) { *os << k.question; }

class OneKeyOneQuestion : public MainWindowFaults, public testing::WithParamInterface<TapeKey> {};

TEST_P(OneKeyOneQuestion, TheKeyIsNotHandledAgainAfterTheQuestionsOwnEvents)
{
    evaluate(QStringLiteral("1"));
    evaluate(QStringLiteral("2"));
    // The real box takes keys of its own (the key's release, the Enter that answers it).
    QWidget box;
    box.show();
    doubles.dialogs.whileShown = [&box] { QTest::keyClick(&box, Qt::Key_Return); };
    doubles.dialogs.answers = {GetParam().answer, GetParam().answer};
    key(GetParam().key);
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QString::fromUtf8(GetParam().question)});
}

INSTANTIATE_TEST_SUITE_P(TapeKeys, OneKeyOneQuestion,
                         testing::Values(TapeKey{Qt::Key_F11, "删除一条数据，总计结果将更新，确定吗？?", MsgAnswer::No},
                                         TapeKey{Qt::Key_F12, "清空纪录，全部数据将丢失，继续吗?", MsgAnswer::Ok}));

TEST_F(MainWindowFaults, EnterCommitsATapeEditThenTheQuestionAndTheRebuildFollow)
{
    evaluate(QStringLiteral("1"));
    evaluate(QStringLiteral("12*3"));
    QLineEdit* editor = editRow(1, QStringLiteral("2+2"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits through a queued call, and the edit is accepted after it has closed.
    for (int round = 0; round < 10 && doubles.dialogs.shown.empty(); ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(form->ListView1->indexWidget(form->tape->index(1, 0)), nullptr);
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QStringLiteral("总计数据将更新，确定吗？")});
    rebuildAll();
    EXPECT_EQ(expressions(), (QStringList{"1", "2+2"}));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("5.00"));
}

TEST_F(MainWindowFaults, EscapeCancelsATapeEditAndTheProgramStays)
{
    evaluate(QStringLiteral("1"));
    QLineEdit* editor = editRow(0, QStringLiteral("9"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ListView1->indexWidget(form->tape->index(0, 0)), nullptr);
    EXPECT_EQ(expressions(), QStringList{"1"});
    EXPECT_TRUE(doubles.dialogs.shown.empty());
    // Outside the editor Escape still closes the program.
    form->ExprText->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowFaults, RightClickCopiesTheRowUnderTheMouse)
{
    evaluate(QStringLiteral("1"));
    evaluate(QStringLiteral("12*3"));
    evaluate(QStringLiteral("5"));
    const QRect first = form->ListView1->visualRect(form->tape->index(0, 0));
    QTest::mouseClick(form->ListView1->viewport(), Qt::RightButton, {}, first.center());
    form->MMcopy->hide(); // dismissed without choosing
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1=1.00"));
    const QRect second = form->ListView1->visualRect(form->tape->index(1, 1));
    QTest::mouseClick(form->ListView1->viewport(), Qt::RightButton, {}, second.center());
    form->MMcopy->hide();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12*3=36.00"));
}

TEST_F(MainWindowFaults, ClosingTheMainWindowClosesTheHelp)
{
    key(Qt::Key_F1);
    ASSERT_EQ(doubles.help.opened.size(), 1);
    form->close();
    EXPECT_EQ(doubles.help.closes, 1);
}

// The program's own help window: after F1 and closing the main window no window of the
// program is left, so the program ends.
TEST(MainWindowAndHelp, NoWindowOutlivesTheMainWindow)
{
    PlatformDoubles doubles;
    HelpWindow help;
    Platform platform{doubles.dialogs, doubles.sound,  doubles.soundLibrary, doubles.clock,
                      help,           doubles.shell, doubles.systemClock};
    ProgramValues values;
    values.dialogs = &doubles.dialogs;
    TapeModel tape;
    TapeVoice voice(doubles.soundLibrary, doubles.sound, values, tape);
    AppForms forms(values, platform, tape, voice);
    ExpressionForm form(values, platform, tape, voice, &forms);
    forms.setMainWindow(&form);
    form.show();
    QCoreApplication::processEvents();
    QTest::keyClick(form.ExprText, Qt::Key_F1);
    ASSERT_TRUE(help.browser() && help.browser()->isVisible());
    form.close();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}

TEST_F(MainWindowFaults, TypedTextStartsRightOfTheSpeakerGlyph)
{
    EXPECT_EQ(form->lblSpeak1->geometry(), QRect(17, 33, 16, 19)); // the glyph stays where it is
    const int glyphRight = form->lblSpeak1->geometry().right();
    auto caretLeft = [this] {
        // The query's rectangle is the caret widened on both sides; its middle is the caret.
        const QRect caret = form->ExprText->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return form->ExprText->mapTo(form.get(), caret.center()).x();
    };
    EXPECT_GT(caretLeft(), glyphRight);
    type(QStringLiteral("7"));
    form->ExprText->setCursorPosition(0); // before the first typed character
    EXPECT_GT(caretLeft(), glyphRight);
}

QString withoutMnemonic(QString text) { return text.remove(QRegularExpression(QStringLiteral(R"(\(&.\)$)"))); }

TEST(ChineseQtTranslations, StandardButtonsReadChinese)
{
    QTranslator* translator = installChineseQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("提示"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Ok)->text()), QStringLiteral("确定"));
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Cancel)->text()), QStringLiteral("取消"));
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Yes)->text()), QStringLiteral("是"));
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::No)->text()), QStringLiteral("否"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
