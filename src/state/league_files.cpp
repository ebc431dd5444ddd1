/*
 * Converts club records and fixture numbers to and from their bytes, and serves both out of
 * memory. The encoders build whole file images, which MemoryLeagueFiles can hold and decode again
 * one record or one grid at a time. Its reads check presence first, then length, and only then
 * touch the bytes.
 */
#include "state/league_files.h"

namespace pm {

namespace {

void encodeName(const Name& name, uint8_t* out) {
    out[0] = name.len;
    // Bytes past the name's end are zeroed, so the field is 16 bytes whatever the length.
    for (int i = 0; i < 15; ++i) out[1 + i] = i < name.len ? static_cast<uint8_t>(name.chars[static_cast<std::size_t>(i)]) : 0;
}

// A length byte above 15 is cut to 15. A name is one line of the screen and
// of the save file, so a carriage return or line feed in it becomes a blank.
Name decodeName(const uint8_t* in) {
    int len = in[0] > 15 ? 15 : in[0];
    Name n;
    for (int i = 0; i < len; ++i) {
        char c = static_cast<char>(in[1 + i]);
        n.append(c == '\r' || c == '\n' ? ' ' : c);
    }
    return n;
}

}  // namespace

void encodeTeamRecord(const TeamRecord& record, std::span<uint8_t, teamRecordBytes> out) {
    // No field covers bytes 242-257, so this is what makes them zero.
    for (auto& b : out) b = 0;
    encodeName(record.clubName, out.data());
    // Unsigned before the split, so a negative colour keeps its bit pattern: -2 is stored as FE
    // FF.
    auto colour = static_cast<uint16_t>(record.colour);
    out[16] = static_cast<uint8_t>(colour & 0xFF);
    out[17] = static_cast<uint8_t>(colour >> 8);
    // Player 14 starts at 18 + 16 * 13 = 226 and ends at byte 241.
    for (int k = 1; k <= 14; ++k) encodeName(record.playerName[k], out.data() + 18 + 16 * (k - 1));
}

// Not an exact inverse of encodeTeamRecord: a colour of 17 comes back as 1.
TeamRecord decodeTeamRecord(std::span<const uint8_t, teamRecordBytes> in) {
    TeamRecord r;
    r.clubName = decodeName(in.data());
    // The console has 16 text colours: any other number is drawn as its low
    // four bits, so the club keeps that colour from the start.
    r.colour = static_cast<int16_t>((in[16] | (in[17] << 8)) & 0x0F);
    for (int k = 1; k <= 14; ++k) r.playerName[k] = decodeName(in.data() + 18 + 16 * (k - 1));
    return r;
}

TeamRecord MemoryLeagueFiles::teamRecord(int r) {
    // The flag, not the size, tells a missing file from an empty one, which gives code 100.
    if (!haveTeams_) throw DataFileError{2, "Teams.Dat"};
    // The whole record must be there: record 92 needs 92 * 258 = 23736 bytes. Testing r < 1 first
    // keeps a negative number out of the unsigned product.
    if (r < 1 || static_cast<std::size_t>(r) * teamRecordBytes > teams_.size()) throw DataFileError{100, "Teams.Dat"};
    std::span<const uint8_t, teamRecordBytes> rec(teams_.data() + static_cast<std::size_t>(r - 1) * teamRecordBytes, teamRecordBytes);
    return decodeTeamRecord(rec);
}

void MemoryLeagueFiles::fixtureValues(std::array<int16_t, fixtureValueCount>& out) {
    if (!haveFixtures_) throw DataFileError{2, "Fixtures.Dat"};
    // Checked before the loop, so a short file leaves out untouched; bytes past the first 800 are
    // ignored.
    if (fixtures_.size() < 2u * fixtureValueCount) throw DataFileError{100, "Fixtures.Dat"};
    for (int i = 0; i < fixtureValueCount; ++i) {
        auto lo = fixtures_[static_cast<std::size_t>(2 * i)];
        auto hi = fixtures_[static_cast<std::size_t>(2 * i + 1)];
        // Bytes FF FF join to 65535, which the signed cast turns into -1.
        out[static_cast<std::size_t>(i)] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
}

std::vector<uint8_t> encodeTeamsFile(std::span<const TeamRecord> records) {
    std::vector<uint8_t> bytes(records.size() * teamRecordBytes);
    for (std::size_t i = 0; i < records.size(); ++i)
        encodeTeamRecord(records[i], std::span<uint8_t, teamRecordBytes>(bytes.data() + i * teamRecordBytes, teamRecordBytes));
    return bytes;
}

std::vector<uint8_t> encodeFixturesFile(std::span<const int16_t> values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size() * 2);
    for (int16_t v : values) {
        auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

std::string dataFileErrorReport(const DataFileError& e) {
    const char* meaning = e.code == 2 ? "file not found" : e.code == 100 ? "read past end of file" : "data file error";
    std::string line;
    if (e.file != nullptr) line += std::string(e.file) + ": ";
    return line + "runtime error " + std::to_string(e.code) + " (" + meaning + ")";
}

}  // namespace pm
