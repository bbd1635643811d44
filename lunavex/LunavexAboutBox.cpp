/*
 * Lays out a fixed dialog in three columns: the icon, three text labels, and a default OK button
 * whose click accepts and so closes it.
 */
#include "LunavexAboutBox.h"
#include "LunavexArtwork.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace lunavex {

LunavexAboutBox::LunavexAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于..."));
    setFont(songFont(11));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(loadIcon(IDI_ABOUTDLL));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Giving the dialog as parent installs the grid on it; the icon spans rows 0 to 2 beside the
    // labels.
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("万年历, 版本号 1.0 (Beta)"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("作者: 岚泰 (Tamrel)"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("联系: 请浏览岚泰网页"), this), 2, 1);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
}

} // namespace lunavex
