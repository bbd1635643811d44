#pragma once
#include <QString>

// The about panel's two links. The addresses are settings: NUMBRIX3_WEB_URL and
// NUMBRIX3_MAIL_ADDRESS override the project's own defaults. Both go to the desktop's
// handler, so only a plain http(s) page and a plain mail address are taken from outside;
// anything else (another scheme, mailto parameters) falls back to the default.
namespace AboutLinks {

inline const QString DefaultWebUrl = QStringLiteral("https://numbrix3.example.org/");
inline const QString DefaultMailAddress = QStringLiteral("numbrix3@example.org");

QString webUrl();
QString mailAddress();
// "mailto:" followed by the mail address.
QString mailUrl();

} // namespace AboutLinks
