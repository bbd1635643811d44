/*
 * Lays out the property page as a grid and ties its fields to the control's properties. The
 * constructor builds four rows through addRow, which registers each widget under its field id.
 * DoDataExchange then uses the same ids to pair a field with a member and a property name, so an
 * id has to appear in both places. The page computes no dates.
 */
#include "CLunavexPropPage.h"
#include "LunavexArtwork.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lunavex {

CLunavexPropPage::CLunavexPropPage(QWidget* parent) : OlePropertyPage(loadString(IDS_LUNAVEX_PPG_CAPTION), parent)
{
    setFont(songFont(11));
    // Must come before the first addRow, which fetches this layout from the page.
    new QGridLayout(this);
    addRow(0, QStringLiteral("阳历:"), {{IDC_SOLARYEAR, QStringLiteral("年")}, {IDC_SOLARMONTH, QStringLiteral("月")},
                                      {IDC_SOLARDAY, QStringLiteral("日")}, {IDC_THEHOUR, QStringLiteral("时")}});
    addRow(1, QStringLiteral("阴历:"), {{IDC_LUNARYEAR, QStringLiteral("年")}, {IDC_LUNARMONTH, QStringLiteral("月")},
                                      {IDC_LUNARDAY, QStringLiteral("日")}, {IDC_LEAPFLAG, QString()}});
    // Here the text after a field introduces the next one: 节气: stands before the season and 星期
    // before the weekday.
    addRow(2, QStringLiteral("属相"), {{IDC_ANIMAL, QStringLiteral("节气:")}, {IDC_SEASON, QStringLiteral("星期")},
                                     {IDC_WEEKDAY, QString()}});
    addRow(3, QStringLiteral("八字:"), {{IDC_GZYEAR, QStringLiteral("年")}, {IDC_GZMONTH, QStringLiteral("月")},
                                      {IDC_GZDAY, QStringLiteral("日")}, {IDC_GZHOUR, QStringLiteral("时")}});
    // 176 x 82 dialog units in an 11-point font.
    setMinimumSize(308, 154);
}

// One row: its label, then each field with the text that stands right after it.
void CLunavexPropPage::addRow(int row, const QString& label, const QList<std::pair<int, QString>>& fields)
{
    // The cast relies on the constructor having installed a grid layout.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(new QLabel(label, this), row, 0);
    int column = 1;
    for (const auto& [id, after] : fields) {
        QWidget* field = nullptr;
        if (id == IDC_LEAPFLAG) {
            field = new QCheckBox(QStringLiteral("闰月"), this);
        } else {
            auto* edit = new QLineEdit(this);
            // Depends on the order of FieldId: the ids from IDC_ANIMAL on are results, those
            // before it are inputs. A new field must be placed on the right side of that border.
            edit->setReadOnly(id >= IDC_ANIMAL);
            // Years and pillars get the wider box; months, days, the hour and the other results
            // the narrow one.
            edit->setFixedWidth(id == IDC_SOLARYEAR || id == IDC_LUNARYEAR || id >= IDC_GZYEAR ? 48 : 36);
            field = edit;
        }
        // The object name is the id in digits, such as "201" for the solar year.
        field->setObjectName(QString::number(id));
        addField(id, field);
        auto* cell = new QHBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(field);
        if (!after.isEmpty())
            cell->addWidget(new QLabel(after, this));
        // Takes up the spare width, so the field and its text stay together at the left of the
        // cell.
        cell->addStretch();
        grid->addLayout(cell, row, column++);
    }
}

void CLunavexPropPage::DoDataExchange(DataExchange& dx)
{
    dx.text(IDC_SOLARYEAR, m_solarYear, "SolarYear");
    dx.text(IDC_SOLARMONTH, m_solarMonth, "SolarMonth");
    dx.text(IDC_ANIMAL, m_animal, "Animal");
    dx.text(IDC_GZDAY, m_gzDay, "GzDay");
    dx.text(IDC_GZHOUR, m_gzHour, "GzHour");
    dx.text(IDC_GZMONTH, m_gzMonth, "GzMonth");
    dx.text(IDC_GZYEAR, m_gzYear, "GzYear");
    dx.check(IDC_LEAPFLAG, m_leapFlag, "LeapFlag");
    dx.text(IDC_LUNARDAY, m_lunarDay, "LunarDay");
    dx.text(IDC_LUNARMONTH, m_lunarMonth, "LunarMonth");
    dx.text(IDC_LUNARYEAR, m_lunarYear, "LunarYear");
    dx.text(IDC_SEASON, m_season, "Season");
    dx.text(IDC_SOLARDAY, m_solarDay, "SolarDay");
    dx.text(IDC_THEHOUR, m_theHour, "TheHour");
    dx.text(IDC_WEEKDAY, m_weekDay, "WeekDay");
}

component::IUnknown* CLunavexPropPage::create()
{
    // The page widget is not built here but when the function passed along is called.
    return new PropertyPageObject(loadString(IDS_LUNAVEX_PPG_CAPTION),
                                  [](QWidget* parent) { return new CLunavexPropPage(parent); });
}

} // namespace lunavex
