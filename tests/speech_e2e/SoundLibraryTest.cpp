// The sound library file: the packed RESOURCE.dll, its check before registering, and the
// WAVE data it holds.
#include "ResourceSoundLibrary.h"
#include <unistd.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <chrono>
#include <future>
#include "SoundPack.h"
#include "WaveData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <ostream>
#include <string_view>

namespace {

const QString RealLibrary = QStringLiteral(NUMBRIX3_SOUND_LIBRARY);

// A case's description as a test name.
std::string testName(const char* what)
{
    // GoogleTest accepts only letters, digits and underscores here: "a sound's samples" becomes
    // "a_sound_s_samples". The cast is needed because isalnum is undefined for negative char
    // values.
    std::string name;
    for (const char* c = what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

QByteArray realImage()
{
    // A file that cannot be opened gives an empty image, which the caller must check for.
    QFile file(RealLibrary);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The 22 words of the vocabulary and the two tones.
const char* const SoundNames[] = {"ling2", "yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1",
    "ba1", "jiu3", "dian3", "jia1", "jian3", "cheng2", "chu2", "equal", "yi4", "wan4", "qian1",
    "bai3", "shi2", "fu4", "error", "start"};

// "equal" is two syllables (deng3 yu2) at a natural pace, and the timed reader plays it to
// its end; every other sound fits the reader's tick.
bool isTwoSyllables(const char* name) { return std::string_view(name) == "equal"; }

TEST(SoundLibrary, HoldsEverySoundAsShortWaveData)
{
    ResourceSoundLibrary library;
    ASSERT_EQ(library.load(RealLibrary), 0);
    ASSERT_TRUE(library.isLoaded());
    for (const char* name : SoundNames) {
        // Adds the sound's name to any failure in this round of the loop.
        SCOPED_TRACE(name);
        const std::optional<WaveData> wave = parseWave(library.find(QString::fromLatin1(name)));
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->sampleRate, 22050);
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->sample, WaveData::Sample::Int16);
        // The two-syllable sound has its own range, 300 to 600 ms, and skips the limit of 200 ms
        // that the others must keep.
        if (isTwoSyllables(name)) {
            EXPECT_GE(wave->durationUSecs(), 300'000) << "rushed";
            EXPECT_LE(wave->durationUSecs(), 600'000) << "drawn out";
            continue;
        }
        EXPECT_GT(wave->durationUSecs(), 20'000);
        EXPECT_LE(wave->durationUSecs(), 200'000) << "longer than the reader's tick";
    }
}

TEST(SoundLibrary, FindsNothingOutsideTheSounds)
{
    ResourceSoundLibrary library;
    EXPECT_TRUE(library.find(QStringLiteral("yi1")).isEmpty()) << "not loaded yet";
    ASSERT_EQ(library.load(RealLibrary), 0);
    // An unknown name, the wrong case, a path and a trailing slash all find nothing: a name must
    // match exactly.
    for (const char* name : {"", "yi5", "YI1", "../custom/yi1", "yi1/"})
        EXPECT_TRUE(library.find(QString::fromLatin1(name)).isEmpty()) << name;
    // Release empties the library but leaves the object usable, so a second load must succeed.
    library.release();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_TRUE(library.find(QStringLiteral("yi1")).isEmpty()) << "after release";
    EXPECT_EQ(library.load(RealLibrary), 0) << "loads again after release";
}

TEST(SoundLibrary, ReportsTheSystemErrorOfAFileItCannotOpen)
{
    QTemporaryDir dir;
    ResourceSoundLibrary library;
    // load() returns 0 or a system error number, so a missing file and a directory can be told
    // apart.
    EXPECT_EQ(library.load(dir.filePath(QStringLiteral("RESOURCE.dll"))), ENOENT);
    EXPECT_EQ(library.load(dir.path()), EISDIR);
    EXPECT_FALSE(library.isLoaded());
}

// A FIFO or a device in the library's place must not hold the program up at start: with no
// writer, a blocking open of a FIFO waits for ever; /dev/zero reads without end.
TEST(SoundLibrary, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("RESOURCE.dll"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        auto loading = std::async(std::launch::async, [path] { return ResourceSoundLibrary().load(path); });
        if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << path.toStdString() << ": the load waits";
            // Let the blocked open through, so the test can end.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            continue;
        }
        EXPECT_EQ(loading.get(), EINVAL) << path.toStdString();
    }
}

// Little-endian 32-bit field.
QByteArray le32(quint32 v)
{
    // The lowest byte comes first: 0x0102 gives the bytes 02 01 00 00.
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xff);
    return out;
}

// A library image with the given body after the header and a right digest, as a hostile
// file would have: only the reader's own checks stand between it and memory.
QByteArray sealedImage(const QByteArray& body)
{
    // The 32 zero bytes only hold the digest's place after the 8-byte magic; the body, which
    // begins with the sound count, therefore starts at byte 40.
    return SoundPack::sealed(QByteArray("NBX3SND2") + QByteArray(32, '\0') + body);
}

// One directory entry: a length byte, the name, then offset and length as 32-bit fields, which
// makes 12 bytes for a three-letter name. Offsets count from the start of the image, not from the
// end of the directory.
QByteArray entry(const QByteArray& name, quint32 offset, quint32 length)
{
    return char(name.size()) + name + le32(offset) + le32(length);
}

// Where the sound data of a one-entry directory with a three-letter name begins.
constexpr quint32 OneEntryDataStart = SoundPack::HeaderSize + 1 + 3 + 8;

QByteArray flipAt(QByteArray image, qsizetype at)
{
    // XOR with a nonzero value changes the byte whatever it was, so the damage is certain.
    image[at] = char(image[at] ^ 0x5a);
    return image;
}

QString writeLibrary(const QTemporaryDir& dir, const QByteArray& image)
{
    const QString path = dir.filePath(QStringLiteral("RESOURCE.dll"));
    QFile file(path);
    // ADD_FAILURE is used because the fatal assertions cannot return from a function with a
    // result. The file is closed when this function ends, so its data is written out before a
    // library loads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// Damaged and hostile files: every one is refused like a missing one, and nothing is found.
struct Damage {
    // The description, which also becomes the test's name, so it must stay unique after its
    // punctuation is replaced.
    const char* what;
    // Takes the real image and returns the damaged one; the cases that build an image from nothing
    // ignore the argument.
    QByteArray (*apply)(QByteArray);
};

// The first cases change or cut the real image without renewing its digest. From "count beyond the
// limit" on, the digest is right, so the refusal has to come from the checks of count, names and
// ranges. In the last case 0xfffffff0 + 0x20 wraps to 0x10 in 32 bits, an end that would seem to
// lie inside the file.
const Damage Damages[] = {
    {"empty file", [](QByteArray) { return QByteArray(); }},
    {"header only", [](QByteArray i) { return i.left(SoundPack::HeaderSize); }},
    {"cut in half", [](QByteArray i) { return i.left(i.size() / 2); }},
    {"last byte missing", [](QByteArray i) { return i.left(i.size() - 1); }},
    {"one byte too many", [](QByteArray i) { return i + '\0'; }},
    {"magic", [](QByteArray i) { return flipAt(i, 0); }},
    {"digest", [](QByteArray i) { return flipAt(i, 20); }},
    {"a sound's samples", [](QByteArray i) { return flipAt(i, i.size() / 2); }},
    {"count beyond the limit, digest right",
        [](QByteArray i) { return SoundPack::sealed(i.replace(40, 4, le32(0xffffffff))); }},
    {"more sounds counted than listed", [](QByteArray) { return sealedImage(le32(2) + entry("yi1", OneEntryDataStart, 0)); }},
    {"name runs past the end", [](QByteArray) { return sealedImage(le32(1) + char(200) + QByteArray("yi1")); }},
    {"name not a sound name", [](QByteArray) { return sealedImage(le32(1) + entry("../", OneEntryDataStart, 0)); }},
    {"a name twice", [](QByteArray) {
        // A second entry moves the data 12 bytes further. Both entries point at the one valid byte
        // "x", so the repeated name is the only reason to refuse the image.
        constexpr quint32 dataStart = OneEntryDataStart + 1 + 3 + 8;
        return sealedImage(le32(2) + entry("yi1", dataStart, 1) + entry("yi1", dataStart, 1) + 'x');
    }},
    {"data inside the directory", [](QByteArray) { return sealedImage(le32(1) + entry("yi1", 0, 4) + "RIFF"); }},
    {"data past the end", [](QByteArray) { return sealedImage(le32(1) + entry("yi1", OneEntryDataStart, 1000) + "RIFF"); }},
    {"offset and length wrap around",
        [](QByteArray) { return sealedImage(le32(1) + entry("yi1", 0xfffffff0, 0x20) + "RIFF"); }},
};

class DamagedLibrary : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedLibrary, IsRefusedLikeAMissingOne)
{
    const QByteArray image = realImage();
    // Stops here if the real library could not be read, since the cuts and flips need its bytes.
    ASSERT_FALSE(image.isEmpty());
    QTemporaryDir dir;
    const QString path = writeLibrary(dir, GetParam().apply(image));

    ResourceSoundLibrary library;
    // Every kind of damage gives the same error number, and the library stays unloaded as if the
    // file had been missing.
    EXPECT_EQ(library.load(path), ENOEXEC);
    EXPECT_FALSE(library.isLoaded());
    EXPECT_TRUE(library.find(QStringLiteral("yi1")).isEmpty());
}

// Names each case after its description instead of its index.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedLibrary, ::testing::ValuesIn(Damages),
    [](const auto& info) { return testName(info.param.what); });

// A file once taken for a library: a Qt binary resource behind a right length and digest,
// whose tree sends the lookup of the first key's sound far outside the file.
TEST(SoundLibrary, RefusesAResourceTreeThatPointsOutsideTheFile)
{
    const QByteArray tree = QByteArray::fromHex(
        "71726573" "00000003" "00000018" "00000064" "0000006e" "00000000" // "qres", version 3, offsets
        "00000000" "0002" "00100000" "01000000" "0000000000000000");    // root: 2^20 children far away
    // Zeros fill the data up to 126 bytes.
    const QByteArray resourceData = tree + QByteArray(126 - tree.size(), '\0');
    QByteArray length(8, '\0');
    // The length fits in the lowest byte of the 8-byte little-endian field; the other seven stay
    // zero.
    length[0] = char(resourceData.size());
    const QByteArray image = "NBX3SND1" + length
        + QCryptographicHash::hash(resourceData, QCryptographicHash::Sha256) + resourceData;
    // 8 bytes of magic, 8 of length, 32 of digest and 126 of data. A different total would mean
    // that the image is no longer laid out as intended.
    ASSERT_EQ(image.size(), 174);
    QTemporaryDir dir;
    const QString path = writeLibrary(dir, image);

    ResourceSoundLibrary library;
    EXPECT_NE(library.load(path), 0);
    EXPECT_TRUE(library.find(QStringLiteral("yi1")).isEmpty()); // crashed here when it was registered
}

TEST(SoundLibrary, PacksAndFindsSoundsByName)
{
    // The contents are plain words and not WAVE data: packing and finding treat a sound as bytes
    // and leave parsing to parseWave.
    const std::optional<QByteArray> image = SoundPack::pack({{QStringLiteral("yi1"), "one"}, {QStringLiteral("er4"), "two"}});
    ASSERT_TRUE(image);
    QTemporaryDir dir;
    const QString path = writeLibrary(dir, *image);
    ResourceSoundLibrary library;
    ASSERT_EQ(library.load(path), 0);
    EXPECT_EQ(library.find(QStringLiteral("er4")), "two");
    EXPECT_EQ(library.find(QStringLiteral("yi1")), "one");
    EXPECT_TRUE(library.find(QStringLiteral("san1")).isEmpty());
    // pack() gives no image at all for a repeated or malformed name, so a bad entry cannot reach a
    // library file.
    EXPECT_FALSE(SoundPack::pack({{QStringLiteral("yi1"), "a"}, {QStringLiteral("yi1"), "b"}})) << "a name twice";
    EXPECT_FALSE(SoundPack::pack({{QStringLiteral("Yi1"), "a"}})) << "not a sound name";
}

// WAVE images built by hand: header fields, then the data chunk.
QByteArray waveImage(quint16 tag, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data,
    const QByteArray& extraChunk = {})
{
    // Little-endian like le32, but with a chosen width, as the header mixes 16-bit and 32-bit
    // fields.
    auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xff);
        return out;
    };
    // Bytes per frame: one channel of 16 bits gives 2. The 4-bit case gives 0 by integer division,
    // which does no harm because that format must be rejected.
    const quint16 block = quint16(channels * bits / 8);
    QByteArray fmt = le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2);
    // The extra chunk stands between the format and the data, so the parser has to step over it to
    // find the samples.
    QByteArray body = "WAVE" + QByteArray("fmt ") + le(quint32(fmt.size()), 4) + fmt + extraChunk
        + QByteArray("data") + le(quint32(data.size()), 4) + data;
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    return "RIFF" + le(quint32(body.size()), 4) + body;
}

struct WaveCase {
    const char* what;
    QByteArray image;
    // When false, the fields below are placeholders that the test does not compare.
    bool playable;
    WaveData::Sample sample;
    int channels;
    qsizetype pcmBytes;
};

// Eight bytes are four frames in 16-bit mono or 8-bit stereo, but only two in 32-bit mono or
// 16-bit stereo.
const QByteArray FourFrames(8, '\1');
// The chunk states a length of 3 but takes 4 bytes, as RIFF pads odd chunks to an even size. A
// parser that ignored the pad byte would look for the data chunk one byte too early. The explicit
// size of 8 keeps the zero bytes in the array.
const QByteArray PaddedChunk = QByteArray("LIST") + QByteArray("\3\0\0\0abc\0", 8);

// In "data cut mid-frame" 5 of the 8 data bytes remain; a frame takes 4, so one whole frame is
// kept and the odd byte dropped. "header only" ends after the format chunk's size field, before
// any format value.
const WaveCase WaveCases[] = {
    {"pcm16 mono", waveImage(1, 1, 22050, 16, FourFrames), true, WaveData::Sample::Int16, 1, 8},
    {"pcm8 stereo", waveImage(1, 2, 8000, 8, FourFrames), true, WaveData::Sample::UInt8, 2, 8},
    {"float32", waveImage(3, 1, 44100, 32, FourFrames), true, WaveData::Sample::Float, 1, 8},
    {"odd chunk before data", waveImage(1, 1, 22050, 16, FourFrames, PaddedChunk), true,
        WaveData::Sample::Int16, 1, 8},
    {"data cut mid-frame", waveImage(1, 2, 22050, 16, FourFrames).chopped(3), true,
        WaveData::Sample::Int16, 2, 4},
    {"24-bit", waveImage(1, 1, 22050, 24, FourFrames), false, {}, 0, 0},
    {"compressed", waveImage(2, 1, 22050, 4, FourFrames), false, {}, 0, 0},
    {"no channels", waveImage(1, 0, 22050, 16, FourFrames), false, {}, 0, 0},
    {"not RIFF", QByteArray("RIFX") + waveImage(1, 1, 22050, 16, FourFrames).mid(4), false, {}, 0, 0},
    {"header only", waveImage(1, 1, 22050, 16, FourFrames).left(20), false, {}, 0, 0},
};

class WaveParsing : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveParsing, ReadsWhatAPlayerNeeds)
{
    const WaveCase& c = GetParam();
    const std::optional<WaveData> wave = parseWave(c.image);
    // Fatal on a mismatch, so the lines below never read a missing result; a case that was rightly
    // rejected ends at the return.
    ASSERT_EQ(wave.has_value(), c.playable);
    if (!wave)
        return;
    EXPECT_EQ(wave->sample, c.sample);
    EXPECT_EQ(wave->channels, c.channels);
    EXPECT_EQ(wave->pcm.size(), c.pcmBytes);
}

// A library otherwise whole whose "yi1" lasts as long as the case says: the reader waits for
// a synchronous sound, so one far longer than any word is refused with the library.
struct SoundLength {
    const char* what;
    QByteArray wave;
    bool accepted;
};

QByteArray silenceOf(quint32 rate, quint16 bits, qint64 frames)
{
    return waveImage(1, 1, rate, bits, QByteArray(qsizetype(frames * bits / 8), bits == 8 ? char(0x80) : '\0'));
}

const SoundLength SoundLengths[] = {
    {"an hour at the lowest rate", silenceOf(1000, 8, 3600LL * 1000), false},
    {"ten seconds of a word", silenceOf(22050, 16, 10LL * 22050), false},
    {"one frame past five seconds", silenceOf(22050, 16, 5LL * 22050 + 1), false},
    {"five seconds", silenceOf(22050, 16, 5LL * 22050), true},
    {"no WAVE data at all", QByteArray(64, 'x'), true},
};

void PrintTo(const SoundLength& c, std::ostream* out) { *out << c.what; }

class LongSound : public ::testing::TestWithParam<SoundLength> {};

TEST_P(LongSound, IsRefusedWithItsLibraryWhenFarLongerThanAnyWord)
{
    const SoundLength& c = GetParam();
    std::optional<QHash<QString, QByteArray>> sounds = SoundPack::unpack(realImage());
    ASSERT_TRUE(sounds);
    std::vector<SoundPack::Sound> listed;
    for (auto it = sounds->cbegin(); it != sounds->cend(); ++it)
        listed.push_back({it.key(), it.key() == QLatin1String("yi1") ? c.wave : it.value()});
    EXPECT_EQ(SoundPack::pack(listed).has_value(), c.accepted) << "the packer";

    // Packed as a hostile file would be: laid out and sealed right.
    QByteArray directory = le32(quint32(listed.size())), data;
    qsizetype directorySize = 4;
    for (const SoundPack::Sound& sound : listed)
        directorySize += 1 + sound.name.size() + 8;
    for (const SoundPack::Sound& sound : listed) {
        directory += entry(sound.name.toLatin1(), quint32(SoundPack::HeaderSize - 4 + directorySize + data.size()),
                           quint32(sound.wave.size()));
        data += sound.wave;
    }
    QTemporaryDir dir;
    const QString path = writeLibrary(dir, sealedImage(directory + data));
    ResourceSoundLibrary library;
    if (!c.accepted) {
        EXPECT_EQ(library.load(path), ENOEXEC);
        EXPECT_TRUE(library.find(QStringLiteral("er4")).isEmpty());
        return;
    }
    ASSERT_EQ(library.load(path), 0);
    EXPECT_EQ(library.find(QStringLiteral("yi1")), c.wave);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongSound, ::testing::ValuesIn(SoundLengths),
    [](const auto& info) { return testName(info.param.what); });

INSTANTIATE_TEST_SUITE_P(Images, WaveParsing, ::testing::ValuesIn(WaveCases),
    [](const auto& info) { return testName(info.param.what); });

} // namespace
