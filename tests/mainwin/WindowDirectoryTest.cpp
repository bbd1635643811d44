// The window directory: every command of the main window opens its window by a typed call,
// each window once, and the evaluator's angle option and constants load the tools window hidden.
#include "ControlIndices.h"
#include "Form2.h"
#include "MainWindowRig.h"
#include "frmConvert.h"
#include "frmTools.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

class WindowDirectoryTest : public MainWindowRig {};

TEST_F(WindowDirectoryTest, TheToolsMenuOpensEachTabAndTheAboutPanel)
{
    const struct {
        QAction* item;
        int tab;
    } items[] = {{form->mnuFormula, frmTools::FormulaPage},
                 {form->mnuCaiWu, frmTools::FinancePage},
                 {form->mnuEquation, frmTools::EquationPage}};
    for (const auto& i : items) {
        i.item->trigger();
        frmTools* tools = forms.existingTools();
        ASSERT_NE(tools, nullptr);
        EXPECT_TRUE(tools->isVisible());
        EXPECT_EQ(tools->SSTab1->currentIndex(), i.tab) << i.item->text().toStdString();
        EXPECT_TRUE(tools->SSTab1->isVisible());
    }
    frmTools* tools = forms.existingTools();
    form->mnuAbout->trigger();
    EXPECT_EQ(forms.existingTools(), tools) << "one tools window";
    EXPECT_TRUE(tools->FrameAbout->isVisible());
}

TEST_F(WindowDirectoryTest, TheConverterTheClockAndTheReportOpenOnceEach)
{
    form->mnuUnit->trigger();
    frmConvert* converter = forms.existingConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_TRUE(converter->isVisible());
    form->mnuUnit->trigger();
    EXPECT_EQ(forms.existingConverter(), converter);

    form->lblGroup_Click(CommandLabel::ClockWindow);
    QWidget* clock = forms.existingClockWindow();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isVisible());

    form->lblListGroup_Click(TapeCommand::Report);
    ASSERT_NE(forms.existingReport(), nullptr);
    EXPECT_TRUE(forms.existingReport()->isVisible());

    QPointer<QWidget> windows[] = {converter, clock, forms.existingReport()};
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& w : windows)
        EXPECT_TRUE(w.isNull()) << "closed with the main window";
}

// The first trigonometric call asks the angle option: the tools window is loaded, hidden, in
// degrees; its radians option then serves every later call.
TEST_F(WindowDirectoryTest, TheAngleOptionIsTheToolsWindowsLoadedHidden)
{
    EXPECT_EQ(forms.existingTools(), nullptr);
    evaluate(QStringLiteral("sin(30)"));
    EXPECT_EQ(tapeModel.row(0).result, QStringLiteral("0.50"));
    frmTools* tools = forms.existingTools();
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(tools->isVisible());
    tools->OpArc->setChecked(true);
    evaluate(QStringLiteral("sin(30)"));
    EXPECT_EQ(tapeModel.row(1).result, QStringLiteral("-0.99"));
}

// A constant added in the tools window is the main window's too, also after the tools
// window has been closed and loaded again.
TEST_F(WindowDirectoryTest, AConstantOfTheToolsWindowServesTheMainWindow)
{
    form->mnuFormula->trigger();
    frmTools* tools = forms.existingTools();
    tools->txtConstName->setText(QStringLiteral("RATE"));
    tools->txtConstValue->setText(QStringLiteral("0.5"));
    tools->cmdAddConst->click();
    EXPECT_EQ(values.ConstantNames, QStringList{QStringLiteral("RATE")});
    tools->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    evaluate(QStringLiteral("RATE*4"));
    EXPECT_EQ(tapeModel.row(0).result, QStringLiteral("2.00"));
    form->mnuFormula->trigger();
    EXPECT_EQ(forms.existingTools()->lstConstants->count(), 1) << "the list refilled from the constants";
}

} // namespace
