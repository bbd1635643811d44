#pragma once
#include "AngleMode.h"
#include "EquationTab.h"
#include "FormLabel.h"
#include "FormulaTab.h"
#include "Platform.h"
#include "ProgramValues.h"
#include "clsAssets.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

class AssetLogo;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The tools window: the formula tab with the user constants, the financial tab, the
// equation tab and, on the same area, the about panel. It serves the evaluator's angle
// mode and lists accepted constants. The logic lives in FormulaTab, EquationTab and
// clsAssets; this class wires controls to them. Layout in frmToolsLayout.cpp.
class frmTools : public QWidget, public AngleModeSource, public ConstantListener {
    Q_OBJECT
public:
    enum Tab { FormulaPage = 0, FinancePage = 1, EquationPage = 2 };

    // Loads the window (Form_Load), hidden; `mainWindow` is only where it is placed below.
    frmTools(ProgramValues& values, Platform& platform, QWidget* mainWindow = nullptr);
    ~frmTools() override;

    // Opening from the main window's menus, before or after show(): a tab, or the about panel.
    void showTab(int tab);
    void showAbout();

    AngleMode angleMode() override;
    QString constantAdded(const QString& name, double value) override;

    const EquationTab& equations() const { return m_equations; }
    // Closed and waiting to be deleted: the next reference creates a fresh window.
    bool isClosed() const { return m_closed; }

    // Controls, by their form names.
    QMenuBar* menuBar = nullptr;
    QAction* mnuExit = nullptr;
    QTabWidget* SSTab1 = nullptr;

    QLineEdit* txtExpression = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* OpAngle = nullptr;
    QRadioButton* OpArc = nullptr;
    QPushButton* cmdParse = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtConstName = nullptr;
    QLineEdit* txtConstValue = nullptr;
    QPushButton* cmdRemoveConst = nullptr;
    QPushButton* cmdAddConst = nullptr;
    QListWidget* lstConstants = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstTocan = nullptr;

    QComboBox* Combo1 = nullptr;
    QPushButton* cmdBase = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lblAssets = nullptr;
    AssetLogo* lblLogo = nullptr;

    QGroupBox* fmuFrame1 = nullptr;
    QRadioButton* fmuOption1 = nullptr;
    QRadioButton* fmuOption2 = nullptr;
    std::array<QLineEdit*, 5> textInput{}; // indexed 1 to 4, as the form numbers them
    std::array<QLabel*, 4> lblSymbol{};
    QPushButton* fmuBtnAdd = nullptr;
    QLabel* fmuLabel4 = nullptr;
    QLabel* fmuLabel5 = nullptr;
    QLabel* fmuLabel6 = nullptr;
    QLabel* fmuLabel7 = nullptr;
    QPushButton* fmuBtnEvalu = nullptr;
    QPushButton* fmuBtnClear = nullptr;
    QPlainTextEdit* fmuText1 = nullptr;

    QGroupBox* FrameAbout = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblVersion = nullptr;
    FormLabel* lblURL = nullptr;
    FormLabel* lblEmail = nullptr;

    static QString instructionText();

public slots:
    void Form_Load();
    void Form_Resize();
    void cmdParse_Click();
    void cmdAddConst_Click();
    void cmdRemoveConst_Click();
    void lstTocan_Click(int index);
    void mnuExit_Click();

    void fmuOption1_Click();
    void fmuOption2_Click();
    void fmuBtnAdd_Click();
    void fmuBtnEvalu_Click();
    void fmuBtnClear_Click();

    void Combo1_Click();
    void lblLogo_Click();

    void lblURL_Click();
    void lblEmail_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_closed = false;
    // Layout (frmToolsLayout.cpp).
    void createControls();
    QWidget* createFormulaPage();
    QWidget* createFinancePage();
    QWidget* createEquationPage();
    void createAbout(QWidget* client);
    void connectControls();

    void showEquationTab();
    void setZBoxShown(bool shown);
    void queueResizeHint();

    Platform& m_platform;
    QPointer<QWidget> m_mainWindow;
    FormulaTab m_formula;
    EquationTab m_equations;
    clsAssets Assets;
    QTimer m_resizeHint;
    bool m_shown = false;
    int m_equationsHeight = 0; // fmuLabel4's height as laid out
    // The formula box's selection when it lost the focus to the operator list.
    struct Selection {
        int start, length;
    };
    std::optional<Selection> m_savedSelection;
};
