#include "Artwork.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <future>
#include <map>
#include <mutex>
#include <string>

// The artwork is compiled into this static library; its resources need an explicit start.
static void registerImages() { Q_INIT_RESOURCE(images); }

namespace Artwork {
namespace {

std::mutex aheadMutex;
std::map<std::string, std::future<QImage>> ahead;

QString pathOf(const char* name)
{
    return QStringLiteral(":/images/") + QLatin1String(name) + QStringLiteral(".png");
}

// The format is named and nothing is guessed: otherwise Qt loads every image plugin (and
// libjpeg) to ask whether it reads PNG, before its own reader gets the file.
QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void ensureRegistered()
{
    static std::once_flag once;
    std::call_once(once, registerImages);
}

} // namespace

void decodeAhead(std::initializer_list<const char*> names)
{
    ensureRegistered();
    const std::lock_guard lock(aheadMutex);
    for (const char* name : names)
        ahead[name] = std::async(std::launch::async, [path = pathOf(name)] { return readPng(path); });
}

QPixmap pixmap(const char* name)
{
    ensureRegistered();
    std::future<QImage> decoding;
    {
        const std::lock_guard lock(aheadMutex);
        const auto it = ahead.find(name);
        if (it != ahead.end()) {
            decoding = std::move(it->second);
            ahead.erase(it);
        }
    }
    if (decoding.valid())
        return QPixmap::fromImage(decoding.get());
    return QPixmap::fromImage(readPng(pathOf(name)));
}

} // namespace Artwork
