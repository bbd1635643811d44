/*
 * Supplies the about panel's web and mail links. Each call reads its environment variable afresh,
 * trims and tests it, and falls back to the default, so an unset variable and a refused one give
 * the same result.
 */
#include "AboutLinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace AboutLinks {
namespace {

QString setting(const char* name) { return qEnvironmentVariable(name).trimmed(); }

bool isWebPage(const QString& text)
{
    // QUrl gives the scheme in lower case, so "HTTPS" passes too. A scheme with no host after it
    // is turned away.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

bool isMailAddress(const QString& text)
{
    // One local part and one domain, with none of the characters that start mailto fields.
    static const QRegularExpression address(QStringLiteral(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$)"));
    return address.match(text).hasMatch();
}

} // namespace

QString webUrl()
{
    const QString url = setting("NUMBRIX3_WEB_URL");
    return isWebPage(url) ? url : DefaultWebUrl;
}

QString mailAddress()
{
    const QString address = setting("NUMBRIX3_MAIL_ADDRESS");
    return isMailAddress(address) ? address : DefaultMailAddress;
}

QString mailUrl() { return QStringLiteral("mailto:") + mailAddress(); }

} // namespace AboutLinks
