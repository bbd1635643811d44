#pragma once
#include <QDialog>

namespace lunavex {

// Dialog 1, "关于...": the control's icon, name and version, author and contact.
class LunavexAboutBox : public QDialog {
public:
    explicit LunavexAboutBox(QWidget* parent = nullptr);
};

} // namespace lunavex
