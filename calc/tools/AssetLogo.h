#pragma once
#include "FormLabel.h"

// The financial tab's pictogram: its text is the calculation's letter "A" to "J", drawn
// as a picture of that calculation in the fore colour.
class AssetLogo : public FormLabel {
    Q_OBJECT
public:
    explicit AssetLogo(QWidget* parent = nullptr);

    // Whether a picture exists for the letter (the ten letters of the list).
    static bool hasPictogram(QChar letter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
