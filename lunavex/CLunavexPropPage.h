#pragma once
#include "OlePropertyPage.h"

namespace lunavex {

// Dialog 200: the control's properties in four rows; the dates can be edited, the results
// only read. Applying writes through the properties, so it converts nothing.
class CLunavexPropPage final : public OlePropertyPage {
public:
    enum FieldId {
        IDC_SOLARYEAR = 201, IDC_SOLARMONTH, IDC_SOLARDAY, IDC_THEHOUR,
        IDC_LUNARYEAR, IDC_LUNARMONTH, IDC_LUNARDAY, IDC_LEAPFLAG,
        IDC_ANIMAL, IDC_SEASON, IDC_WEEKDAY,
        IDC_GZYEAR, IDC_GZMONTH, IDC_GZDAY, IDC_GZHOUR,
    };

    explicit CLunavexPropPage(QWidget* parent = nullptr);
    // The page as a component object, as its class factory makes it.
    static component::IUnknown* create();

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    void addRow(int row, const QString& label, const QList<std::pair<int, QString>>& fields);

    int m_solarYear = 0, m_solarMonth = 0, m_solarDay = 0, m_theHour = 0;
    int m_lunarYear = 0, m_lunarMonth = 0, m_lunarDay = 0;
    bool m_leapFlag = false;
    QString m_animal, m_season, m_weekDay, m_gzYear, m_gzMonth, m_gzDay, m_gzHour;
};

} // namespace lunavex
