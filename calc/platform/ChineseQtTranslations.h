#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's own Chinese translations (standard buttons such as 确定 and 取消) whatever
// the user's locale: the whole interface is Chinese. Gives the installed translator, owned
// by `app`, or nullptr when the translation files are not there.
QTranslator* installChineseQtTranslations(QCoreApplication& app);
