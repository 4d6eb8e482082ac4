/*
 * Checks that objects written to disk come back equal, and that a damaged or mismatched file
 * counts as missing rather than yielding a wrong object. Save turns a value into a tagged payload,
 * puts a 20-byte header in front and writes the file that the name picks; Load undoes this or
 * returns no value. The damage tests take the bytes of a good save, change them, write them back
 * to the same path and load again. They open the log capture after that write, so the warnings
 * they match come from the load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "engine/core/base/Log.h"
#include "engine/storage/FileIO.h"
#include "game/state/storage/BinarySaveStore.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// A small record like the generated ball-mode notes.
struct BeatNote {
    int index = 0;
    float time = 0;
    bool hold = false;
    std::string tag;
    std::vector<int> lanes;

    // The order of the writes is part of the format: LoadFrom takes the values in this same order,
    // so a change here needs the same change there.
    void SaveTo(SaveWriter& w) const {
        w.Write(index);
        w.Write(time);
        w.Write(hold);
        w.Write(tag);
        w.Write(lanes);
    }
    bool LoadFrom(SaveReader& r) {
        // The && chain stops at the first field that fails, so the fields after it keep their
        // defaults and the record as a whole reports failure.
        return r.Read(index) && r.Read(time) && r.Read(hold) && r.Read(tag) && r.Read(lanes);
    }
    // Compares every field, floats exactly, which lets EXPECT_EQ compare whole vectors of notes
    // after a round trip.
    bool operator==(const BeatNote&) const = default;
};

// The same fields under another name: a file of one must not load as the other.
struct OtherNote {
    int index = 0;
    float time = 0;
    bool hold = false;
    std::string tag;
    std::vector<int> lanes;

    void SaveTo(SaveWriter& w) const {
        w.Write(index);
        w.Write(time);
        w.Write(hold);
        w.Write(tag);
        w.Write(lanes);
    }
    bool LoadFrom(SaveReader& r) {
        return r.Read(index) && r.Read(time) && r.Read(hold) && r.Read(tag) && r.Read(lanes);
    }
};

// Reads fewer fields than were written.
struct ShortNote {
    int index = 0;
    void SaveTo(SaveWriter& w) const { w.Write(index); }
    bool LoadFrom(SaveReader& r) { return r.Read(index); }
};

class BinarySaveStoreTest : public test::DataFolderFixture {
protected:
    BinarySaveStore& saves = BinarySaveStore::Instance();
    fs::path File(const std::string& name) const { return Dir() / name; }
    std::string Bytes(const std::string& name) const { return eng::ReadFile(File(name)).value_or("<none>"); }
};

// Having no save yet is a normal state, for the default name and for a named file alike, so it
// must not log a warning as a damaged file does.
TEST_F(BinarySaveStoreTest, NeverSavedLoadsAsMissingQuietly) {
    eng::LogCapture log;
    EXPECT_FALSE(saves.Load<std::vector<float>>().has_value());
    EXPECT_FALSE(saves.Load<std::vector<float>>("song-1").has_value());
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "BinarySaveStore"));
}

TEST_F(BinarySaveStoreTest, ObjectsComeBackEqual) {
    const std::vector<float> beats = {0.f, 0.5f, 1.25f, 1e-7f, -3.f};
    ASSERT_TRUE(saves.Save(beats));
    // The result is an optional compared with a plain value, so this fails both when nothing was
    // loaded and when the value differs.
    EXPECT_EQ(saves.Load<std::vector<float>>(), beats);

    // The explicit length 10 keeps the zero byte inside the string; without it the literal would
    // end after "nul". The empty and the non-ASCII strings show that text is stored by length and
    // as raw bytes.
    const std::vector<std::string> ids = {"s1", "", std::string("nul\0inside", 10), "Đêm trăng"};
    ASSERT_TRUE(saves.Save(ids, "list_all_songs_from_server"));
    EXPECT_EQ(saves.Load<std::vector<std::string>>("list_all_songs_from_server"), ids);

    const std::vector<BeatNote> notes = {{0, 0.25f, false, "", {0}}, {1, 0.75f, true, "{\"k\":1}", {1, 5, 7}},
                                         {2, 1.f, false, "x", {}}};
    ASSERT_TRUE(saves.Save(notes, "song-7"));
    EXPECT_EQ(saves.Load<std::vector<BeatNote>>("song-7"), notes);

    // The extremes of int64 would be damaged by any detour through a 32-bit integer or a double,
    // and the empty inner list has to survive as an element of its own.
    const std::vector<std::vector<std::int64_t>> nested = {
        {}, {std::numeric_limits<std::int64_t>::min(), -1, 0, std::numeric_limits<std::int64_t>::max()}};
    ASSERT_TRUE(saves.Save(nested, "nested"));
    EXPECT_EQ(saves.Load<std::vector<std::vector<std::int64_t>>>("nested"), nested);

    // std::vector<bool> packs its elements into bits and hands out proxies instead of bool
    // references, so it can't be handled quite like the other vectors.
    ASSERT_TRUE(saves.Save(std::vector<bool>{true, false, true}, "flags"));
    EXPECT_EQ(saves.Load<std::vector<bool>>("flags"), (std::vector<bool>{true, false, true}));

    // This value is above the int64 maximum, so it checks that the upper half of the unsigned
    // range is kept.
    ASSERT_TRUE(saves.Save(std::numeric_limits<std::uint64_t>::max(), "u64"));
    EXPECT_EQ(saves.Load<std::uint64_t>("u64"), std::numeric_limits<std::uint64_t>::max());
    ASSERT_TRUE(saves.Save(2.5, "double"));
    EXPECT_EQ(saves.Load<double>("double"), 2.5);
}

TEST_F(BinarySaveStoreTest, NamesPickTheFile) {
    ASSERT_TRUE(saves.Save(std::vector<int>{1}));
    ASSERT_TRUE(saves.Save(std::vector<int>{2}, "song-3"));
    EXPECT_TRUE(fs::exists(File("gamedata.dat")));
    EXPECT_TRUE(fs::exists(File("song-3.dat")));
    EXPECT_EQ(saves.Load<std::vector<int>>("gamedata"), std::vector<int>{1});  // the same file
    EXPECT_EQ(saves.Load<std::vector<int>>("song-3"), std::vector<int>{2});
    // An empty name and the default name lead to the same path, which is why the unnamed save
    // above can be loaded as "gamedata".
    EXPECT_EQ(BinarySaveStore::PathFor(""), File("gamedata.dat"));
}

// A name that climbs out of the data folder is refused in both directions: Save returns false and
// logs an error, Load returns no value, and nothing appears in the parent folder.
TEST_F(BinarySaveStoreTest, NamesOutsideTheDataFolderAreRefused) {
    eng::LogCapture log;
    EXPECT_FALSE(saves.Save(std::vector<int>{1}, "../outside"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "BinarySaveStore :: cannot save"));
    EXPECT_FALSE(saves.Load<std::vector<int>>("../outside").has_value());
    EXPECT_FALSE(fs::exists(Dir().parent_path() / "outside.dat"));
}

// Pins the bytes on disk, since files already saved must stay readable. The 20 header bytes are
// magic at 0, version at 4, payload length at 8 and checksum at 16, with the numbers stored lowest
// byte first.
TEST_F(BinarySaveStoreTest, HeaderLayoutIsFixed) {
    ASSERT_TRUE(saves.Save(std::string("ab")));
    const std::string file = Bytes("gamedata.dat");
    // payload: tag 5, u32 length 2, "ab"
    const std::string payload("\x05\x02\x00\x00\x00" "ab", 7);
    // One tag byte, four length bytes and two characters make 7, so the file is 27 bytes. The
    // literal is split before "ab" because a and b are hex digits and would be read as part of the
    // \x00 escape. This is an ASSERT because substr throws when its start lies past the end.
    ASSERT_EQ(file.size(), BinarySaveStore::kHeaderSize + payload.size());
    EXPECT_EQ(file.substr(0, 4), "BBSV");
    EXPECT_EQ(file.substr(4, 4), std::string("\x01\x00\x00\x00", 4));                  // version 1
    EXPECT_EQ(file.substr(8, 8), std::string("\x07\x00\x00\x00\x00\x00\x00\x00", 8));  // payload length
    const std::uint32_t crc = BinarySaveStore::Crc32(payload);
    // Byte i of the file's checksum field holds bits 8*i to 8*i+7. The cast to uint8_t matters
    // where char is signed: a byte 0xCB would otherwise compare as -53 instead of 203.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(file[16 + static_cast<size_t>(i)]), (crc >> (8 * i)) & 0xff);
    EXPECT_EQ(file.substr(20), payload);
    EXPECT_EQ(BinarySaveStore::Crc32("123456789"), 0xCBF43926u);  // the standard CRC-32 check value
}

// Overwriting a file in place without cutting it would leave the end of the longer save behind,
// and Load refuses a file longer than its stated length.
TEST_F(BinarySaveStoreTest, AShorterSaveLeavesNoOldTail) {
    ASSERT_TRUE(saves.Save(std::vector<std::string>(50, "a long song id that takes room")));
    const auto longSize = fs::file_size(File("gamedata.dat"));
    ASSERT_TRUE(saves.Save(std::vector<std::string>{"s"}));
    const auto shortSize = fs::file_size(File("gamedata.dat"));
    EXPECT_LT(shortSize, longSize);
    // Encodes the same value separately to learn the payload size, so the expected file size
    // doesn't depend on what Save wrote.
    SaveWriter w;
    w.Write(std::vector<std::string>{"s"});
    EXPECT_EQ(shortSize, BinarySaveStore::kHeaderSize + w.bytes().size());
    EXPECT_EQ(saves.Load<std::vector<std::string>>(), std::vector<std::string>{"s"});
}

// --- Damaged files --------------------------------------------------------------------------

struct FaultCase {
    const char* what;
    // Gets the bytes of a good file and returns the damaged ones; the input is left as it was, so
    // each case starts from the same good file.
    std::function<std::string(const std::string& good)> damage;
    // Part of the log text that must name this kind of damage.
    const char* reason;
};

// Overwrites four bytes from position at, lowest byte first, as the header stores its numbers.
// With at 4 and v 99 the version field becomes 63 00 00 00 in hex. The string is a copy, and at +
// 4 must not exceed its size because the indexing is unchecked.
std::string SetU32(std::string bytes, size_t at, std::uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return bytes;
}

// Each damaged file loads as missing, says why in one line, and never as a wrong object;
// the next save replaces it cleanly.
TEST_F(BinarySaveStoreTest, DamagedFilesLoadAsMissing) {
    const std::vector<std::string> good = {"week0-song0", "week0-song1", "week1-song0"};
    ASSERT_TRUE(saves.Save(good));
    const std::string file = Bytes("gamedata.dat");
    const size_t header = BinarySaveStore::kHeaderSize;
    // Guarantees that the cuts just past the header really shorten the payload and that the
    // flipped byte at size - 2 lies in the payload, not in the header.
    ASSERT_GT(file.size(), header + 8);

    auto cut = [](size_t n) { return [n](const std::string& g) { return g.substr(0, n); }; };
    // The expected reasons also fix the order of the checks. Three bytes "BBS" are the start of
    // the magic and count as torn, while the 15-byte JSON text is also shorter than a header but
    // is called foreign, so the magic is judged before the length. The checksum covers the payload
    // alone, which is why the version cases can change the header and still get their own reason.
    const FaultCase cases[] = {
        {"empty file", cut(0), "torn"},
        {"cut inside the magic", cut(3), "torn"},
        {"cut after the magic", cut(4), "torn"},
        {"cut inside the header", cut(header - 1), "torn"},
        {"header only", cut(header), "torn"},
        {"cut one byte into the payload", cut(header + 1), "torn"},
        {"cut halfway", cut(header + (file.size() - header) / 2), "torn"},
        {"last byte missing", cut(file.size() - 1), "torn"},
        {"zero-filled", [](const std::string& g) { return std::string(g.size(), '\0'); }, "not a save file"},
        {"zero-filled block of 4096", [](const std::string&) { return std::string(4096, '\0'); }, "not a save file"},
        {"wrong magic", [](std::string g) { g[0] = 'X'; return g; }, "not a save file"},
        {"someone else's file", [](const std::string&) { return std::string("{\"json\": true}\n"); },
         "not a save file"},
        {"version 0", [](const std::string& g) { return SetU32(g, 4, 0); }, "not a save file"},
        {"newer version", [](const std::string& g) { return SetU32(g, 4, BinarySaveStore::kFormatVersion + 1); },
         "newer version"},
        {"payload byte flipped", [](std::string g) { g[g.size() - 2] ^= 0x20; return g; }, "bad checksum"},
        {"checksum field flipped", [](std::string g) { g[16] ^= 0x01; return g; }, "bad checksum"},
        {"old tail after the payload", [](const std::string& g) { return g + "old tail"; }, "longer than its length"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew in each round, because a load that finds damage moves the file away.
        ASSERT_TRUE(eng::WriteFileAtomic(File("gamedata.dat"), c.damage(file)));
        eng::LogCapture log;
        EXPECT_FALSE(saves.Load<std::vector<std::string>>().has_value());
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "BinarySaveStore :: gamedata.dat treated as missing"));
        EXPECT_TRUE(log.Contains(c.reason));
    }
    ASSERT_TRUE(saves.Save(good));
    EXPECT_EQ(saves.Load<std::vector<std::string>>(), good);
}

// What fails its check is renamed, byte for byte, before a save can overwrite it; two in a
// row (likely within one second) are both kept.
TEST_F(BinarySaveStoreTest, DamagedFilesAreKeptAsideNotOverwritten) {
    const std::vector<std::string> good = {"week0-song0", "week1-song0"};
    ASSERT_TRUE(saves.Save(good));
    const std::string file = Bytes("gamedata.dat");
    // One sample for each kind of failure: a wrong checksum, a missing end and a version above the
    // current one.
    std::string flipped = file, torn = file.substr(0, file.size() - 3), newer = SetU32(file, 4, 99);
    flipped[flipped.size() - 2] ^= 0x20;

    // Returns the contents of the files set aside, not their names, because the number in a name
    // can't be predicted. The optional second number in the pattern allows for a name that is
    // already taken.
    auto asideFiles = [&] {
        static const std::regex kAsideName(R"(gamedata\.dat\.corrupt-\d+(-\d+)?)");
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(Dir()))
            if (std::regex_match(entry.path().filename().string(), kAsideName))
                kept.push_back(eng::ReadFile(entry.path()).value_or(""));
        // Directory order is unspecified, so both this list and the expected one are sorted before
        // they are compared.
        std::sort(kept.begin(), kept.end());
        return kept;
    };
    std::vector<std::string> expected;
    for (const std::string& damaged : {flipped, torn, newer}) {
        ASSERT_TRUE(eng::WriteFileAtomic(File("gamedata.dat"), damaged));
        eng::LogCapture log;
        EXPECT_FALSE(saves.Load<std::vector<std::string>>().has_value());
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "BinarySaveStore :: kept aside :: "));
        // The load itself moves the file, so the path is free before the next save.
        EXPECT_FALSE(fs::exists(File("gamedata.dat")));
        ASSERT_TRUE(saves.Save(good));
        expected.push_back(damaged);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(asideFiles(), expected);
    }
    // A sound file, and one that only holds another type, stay where they are.
    EXPECT_TRUE(saves.Load<std::vector<std::string>>().has_value());
    EXPECT_FALSE(saves.Load<std::vector<int>>().has_value());
    // Asking for the wrong type must not touch a sound file. This also shows that saving the same
    // value again gives the same bytes as the first save.
    EXPECT_EQ(Bytes("gamedata.dat"), file);
    EXPECT_EQ(asideFiles().size(), 3u);
}

// A crash during a save leaves the write's temp file beside the last good save; it is never read.
TEST_F(BinarySaveStoreTest, StaleTempFileBesideAGoodSaveIsIgnored) {
    const std::vector<int> good = {1, 2, 3};
    ASSERT_TRUE(saves.Save(good));
    const std::string goodBytes = Bytes("gamedata.dat");

    SaveWriter newer;
    newer.Write(std::vector<int>{9, 9, 9, 9});
    const std::string complete = BinarySaveStore::Encode(newer.bytes());
    // Tries a half-written temp file and a complete one. The complete one would pass the header
    // and checksum checks, so it has to be ignored because of its name, not its contents.
    for (const std::string& temp : {complete.substr(0, complete.size() / 2), complete}) {
        ASSERT_TRUE(eng::WriteFileAtomic(File(".gamedata.dat.tmp-99999-0"), temp));
        EXPECT_EQ(saves.Load<std::vector<int>>(), good);
    }
    // The next save goes through as usual and leaves the good file's bytes replaced whole.
    ASSERT_TRUE(saves.Save(std::vector<int>{4}));
    EXPECT_EQ(saves.Load<std::vector<int>>(), std::vector<int>{4});
    EXPECT_NE(Bytes("gamedata.dat"), goodBytes);
}

struct WrongTypeCase {
    const char* what;
    // Load and Save are chosen by type at compile time, so each case wraps its calls in functions
    // to let one loop run them all.
    std::function<void(BinarySaveStore&)> save;
    std::function<bool(BinarySaveStore&)> loads;  // true when a value came back
};

TEST_F(BinarySaveStoreTest, AFileOfAnotherTypeLoadsAsMissing) {
    // Nothing is converted on the way in, not even float to double. Integers are checked by range:
    // 1 << 40 is 1099511627776, far above the int maximum of 2147483647, and -1 has no unsigned
    // counterpart.
    const WrongTypeCase cases[] = {
        {"floats read as strings", [](BinarySaveStore& s) { s.Save(std::vector<float>{1.f}); },
         [](BinarySaveStore& s) { return s.Load<std::vector<std::string>>().has_value(); }},
        {"floats read as doubles", [](BinarySaveStore& s) { s.Save(std::vector<float>{1.f}); },
         [](BinarySaveStore& s) { return s.Load<std::vector<double>>().has_value(); }},
        {"a list read as one value", [](BinarySaveStore& s) { s.Save(std::vector<int>{1}); },
         [](BinarySaveStore& s) { return s.Load<int>().has_value(); }},
        {"a wide integer read into a narrow one", [](BinarySaveStore& s) { s.Save(std::int64_t{1} << 40); },
         [](BinarySaveStore& s) { return s.Load<int>().has_value(); }},
        {"a negative integer read as unsigned", [](BinarySaveStore& s) { s.Save(-1); },
         [](BinarySaveStore& s) { return s.Load<unsigned>().has_value(); }},
        {"another record with the same fields",
         [](BinarySaveStore& s) { s.Save(std::vector<OtherNote>{{1, 2.f, true, "t", {3}}}); },
         [](BinarySaveStore& s) { return s.Load<std::vector<BeatNote>>().has_value(); }},
        {"a record that reads fewer fields than it holds",
         [](BinarySaveStore& s) { s.Save(BeatNote{1, 1.f, false, "", {}}); },
         [](BinarySaveStore& s) { return s.Load<ShortNote>().has_value(); }},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.save(saves);
        eng::LogCapture log;
        EXPECT_FALSE(c.loads(saves));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "holds another kind of object"));
    }
}

// Bytes that pass the checksum but make no sense (an old bug, a hand edit) still load as missing.
TEST_F(BinarySaveStoreTest, NonsensePayloadWithAValidHeaderLoadsAsMissing) {
    // Encode gives each payload a correct length and checksum, so refusing it is left to the code
    // that decodes values. The list count 0xffffffff would need about 16 GiB as ints, so it must
    // be turned down, not allocated. Explicit lengths keep the zero bytes, and the split literals
    // stop letters such as "abc" from joining the hex escape before them.
    const std::string payloads[] = {
        "",                                                // nothing at all
        std::string("\x06\xff\xff\xff\xff", 5),            // a list of four billion elements, none there
        std::string("\x05\xff\xff\xff\x7f" "abc", 8),      // a string far longer than the file
        std::string("\x01\x02", 2),                        // a bool that is neither 0 nor 1
        std::string("\x07\x03\x00\x00\x00" "Foo", 8),      // a record cut after its name
        std::string("\x02\x01\x00\x00\x00\x00\x00\x00\x00" "x", 10),  // a value followed by stray bytes
    };
    for (const std::string& p : payloads) {
        ASSERT_TRUE(eng::WriteFileAtomic(File("gamedata.dat"), BinarySaveStore::Encode(p)));
        // The types start with different tags, so a payload is tried both by a reader that expects
        // its tag and by readers that don't.
        EXPECT_FALSE(saves.Load<std::vector<int>>().has_value());
        EXPECT_FALSE(saves.Load<bool>().has_value());
        EXPECT_FALSE(saves.Load<std::string>().has_value());
        EXPECT_FALSE(saves.Load<BeatNote>().has_value());
    }
}

}  // namespace
}  // namespace bb
