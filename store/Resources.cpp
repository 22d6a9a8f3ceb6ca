/*
 * Writes files, replies and comments as JSON straight into the caller's string and builds the
 * schemas naming the members a selection may ask for. Selections travel down with the nesting: a
 * comment list hands its inner selection to each comment, which hands its own inner ones to the
 * author and the replies. For files, FileWriter first turns the selection into a list of members
 * and then writes any number of files from that list. Times in all these shapes go through
 * appendRfc3339.
 */
#include "store/Resources.h"

#include <chrono>
#include <vector>

#include "store/JsonWriter.h"

namespace orbavel::store {

namespace {

// What the real API shows of plain text as HTML: the five reserved characters escaped.
std::string htmlOf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each input character is looked at once, so the ampersand of an entity just written is
        // not escaped again. Bytes of multi-byte UTF-8 characters match no case and pass through
        // unchanged.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

// The quotes are added by hand because the time is appended in place, without a temporary string.
// Its digits and punctuation need no JSON escaping.
void writeTime(JsonObject& object, std::string_view name, std::int64_t unixMs) {
    std::string& out = object.member(name);
    out.push_back('"');
    appendRfc3339(out, unixMs);
    out.push_back('"');
}

// The author is the same fixed user for every comment and reply, so no record is passed in.
void writeStoreUser(std::string& out, const FieldSelection* selection) {
    JsonObject user(out);
    forEachSelected(selection, {"kind", "displayName", "me"}, [&](std::string_view name, const FieldSelection*) {
        if (name == "kind") user.string(name, "drive#user");
        else if (name == "displayName") user.string(name, "Orbavel Store");
        else if (name == "me") user.boolean(name, true);
    });
}

// The selection applies to each item, not to the array, and null is passed on as null. An empty
// vector gives [].
template <typename Item, typename WriteItem>
void writeArray(std::string& out, const std::vector<Item>& items, const FieldSelection* selection, WriteItem write) {
    out.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.push_back(',');
        write(out, items[i], selection);
    }
    out.push_back(']');
}

// A null pointer marks a member with no schema of its own; callers add the nested ones afterwards.
Schema plain(std::initializer_list<const char*> names) {
    Schema schema;
    for (const char* name : names) schema.members.emplace(name, nullptr);
    return schema;
}

// Collects digits from the lowest up and then appends them reversed, padded with zeros to width: 7
// at width 3 gives 007. A longer value is written in full. The value must not be negative and
// width must not exceed the buffer's 20 characters.
void appendDigits(std::string& out, std::int64_t value, int width) {
    char digits[20];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || length < width);
    while (length > 0) out.push_back(digits[--length]);
}

}  // namespace

// Wall-clock time, so it can step back when the system clock is set; do not rely on it for
// ordering.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void appendRfc3339(std::string& out, std::int64_t unixMs) {
    // Days to a civil date by the proleptic Gregorian calendar (H. Hinnant's days-to-civil), so no
    // call takes the C library's time-zone lock on every row of a listing.
    constexpr std::int64_t MS_PER_DAY = 86400000;
    std::int64_t days = unixMs / MS_PER_DAY;
    std::int64_t ofDay = unixMs % MS_PER_DAY;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms becomes day -1
    // with 86399999 ms, the last millisecond of 1969.
    if (ofDay < 0) {
        ofDay += MS_PER_DAY;
        --days;
    }
    // Counts days from 0000-03-01, so that a leap day falls at the end of its year. Day 0 of Unix
    // time gives z 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and shiftedMonth
    // 10, which comes out as 1970-01-01.
    const std::int64_t z = days + 719468;
    // An era is 400 years, or 146097 days. The shift for negative z makes the division round down,
    // which keeps dayOfEra from 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365; without this the last days of a year could
    // land in the next one.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, month lengths repeat in runs of five that total 153 days, so this linear
    // formula finds the month without a table.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    appendDigits(out, year, 4);
    out.push_back('-');
    appendDigits(out, month, 2);
    out.push_back('-');
    appendDigits(out, day, 2);
    out.push_back('T');
    // ofDay is no longer negative here, so each part stays in range: 45296789 gives 12:34:56.789.
    appendDigits(out, ofDay / 3600000, 2);
    out.push_back(':');
    appendDigits(out, ofDay / 60000 % 60, 2);
    out.push_back(':');
    appendDigits(out, ofDay / 1000 % 60, 2);
    out.push_back('.');
    appendDigits(out, ofDay % 1000, 3);
    out.push_back('Z');
}

std::string rfc3339(std::int64_t unixMs) {
    std::string out;
    appendRfc3339(out, unixMs);
    return out;
}

namespace {

// Ties a member's JSON name to the column it needs, so that the names written and the columns read
// come from one table.
struct FileMemberName {
    FileWriter::Member member;
    std::string_view name;
    unsigned column;  // the FileColumn it reads, 0 for none
};

// Every member of a file, in the order a whole file is written.
constexpr FileMemberName FILE_MEMBERS[] = {
    {FileWriter::Member::Kind, "kind", 0},
    {FileWriter::Member::Id, "id", FILE_ID},
    {FileWriter::Member::Name, "name", FILE_NAME},
    {FileWriter::Member::MimeType, "mimeType", FILE_MIME_TYPE},
    {FileWriter::Member::Size, "size", FILE_SIZE},
    {FileWriter::Member::Md5, "md5Checksum", FILE_MD5},
    {FileWriter::Member::Created, "createdTime", FILE_CREATED},
    {FileWriter::Member::Modified, "modifiedTime", FILE_MODIFIED},
    {FileWriter::Member::Version, "version", FILE_VERSION},
    {FileWriter::Member::Trashed, "trashed", 0},
    {FileWriter::Member::Starred, "starred", 0},
    {FileWriter::Member::Parents, "parents", 0},
};

}  // namespace

// Resolves the selection once. The names kept are those of the static table, not the selection's
// own strings, so the writer does not need the selection afterwards. Selecting id and size gives
// readColumns 1 | 8 = 9.
FileWriter::FileWriter(const FieldSelection* selection) {
    const auto take = [&](const FileMemberName& member) {
        members.push_back({member.member, member.name});
        readColumns |= member.column;
    };
    if (!selection || selection->everything) {
        for (const FileMemberName& member : FILE_MEMBERS) take(member);
        return;
    }
    // A selection's members in its own (name) order, as forEachSelected gives them.
    for (const auto& [name, inner] : selection->members) {
        // A selected name that the table does not hold adds nothing.
        for (const FileMemberName& member : FILE_MEMBERS) {
            if (member.name == name) take(member);
        }
    }
}

// Reads only the fields whose bits columns() reports, so a caller may leave the others unset. A
// new case that reads another field needs its bit in FILE_MEMBERS too.
void FileWriter::write(std::string& out, const FileView& file) const {
    JsonObject object(out);
    for (const auto& [member, name] : members) {
        switch (member) {
            case Member::Kind: object.string(name, "drive#file"); break;
            case Member::Id: object.string(name, file.id); break;
            case Member::Name: object.string(name, file.name); break;
            case Member::MimeType: object.string(name, file.mimeType); break;
            case Member::Size: object.numberAsString(name, file.size); break;
            case Member::Md5: object.string(name, file.md5); break;
            case Member::Created: writeTime(object, name, file.createdMs); break;
            case Member::Modified: writeTime(object, name, file.modifiedMs); break;
            case Member::Version: object.numberAsString(name, file.version); break;
            // These constants read nothing from the file, hence the 0 in their table rows.
            case Member::Trashed:
            case Member::Starred: object.boolean(name, false); break;
            case Member::Parents: object.raw(name, "[]"); break;
        }
    }
}

// Resolves the selection on each call; for many files, keep one FileWriter instead.
void writeFile(std::string& out, const FileView& file, const FieldSelection* selection) {
    FileWriter(selection).write(out, file);
}

// Names without a branch here write nothing, such as action, which replySchema accepts.
void writeReply(std::string& out, const ReplyRecord& reply, const FieldSelection* selection) {
    JsonObject object(out);
    forEachSelected(selection,
                    {"kind", "id", "createdTime", "modifiedTime", "author", "htmlContent", "content", "deleted"},
                    [&](std::string_view name, const FieldSelection* inner) {
                        if (name == "kind") object.string(name, "drive#reply");
                        else if (name == "id") object.string(name, reply.id);
                        else if (name == "createdTime") writeTime(object, name, reply.createdMs);
                        else if (name == "modifiedTime") writeTime(object, name, reply.modifiedMs);
                        else if (name == "author") writeStoreUser(object.member(name), inner);
                        else if (name == "htmlContent") object.string(name, htmlOf(reply.content));
                        else if (name == "content") object.string(name, reply.content);
                        else if (name == "deleted") object.boolean(name, false);
                    });
}

// The author and each reply get their own inner selection, so a reply can show fewer members than
// its comment.
void writeComment(std::string& out, const CommentRecord& comment, const FieldSelection* selection) {
    JsonObject object(out);
    forEachSelected(selection,
                    {"kind", "id", "createdTime", "modifiedTime", "author", "htmlContent", "content", "deleted",
                     "resolved", "replies"},
                    [&](std::string_view name, const FieldSelection* inner) {
                        if (name == "kind") object.string(name, "drive#comment");
                        else if (name == "id") object.string(name, comment.id);
                        else if (name == "createdTime") writeTime(object, name, comment.createdMs);
                        else if (name == "modifiedTime") writeTime(object, name, comment.modifiedMs);
                        else if (name == "author") writeStoreUser(object.member(name), inner);
                        else if (name == "htmlContent") object.string(name, htmlOf(comment.content));
                        else if (name == "content") object.string(name, comment.content);
                        else if (name == "deleted" || name == "resolved") object.boolean(name, false);
                        else if (name == "replies") writeArray(object.member(name), comment.replies, inner, writeReply);
                    });
}

// An empty token leaves nextPageToken out altogether, even when the selection asks for it.
void writeCommentList(std::string& out, const std::vector<CommentRecord>& comments, std::string_view nextPageToken,
                      const FieldSelection* selection) {
    JsonObject object(out);
    forEachSelected(selection, {"kind", "comments", "nextPageToken"},
                    [&](std::string_view name, const FieldSelection* inner) {
                        if (name == "kind") object.string(name, "drive#commentList");
                        else if (name == "comments") writeArray(object.member(name), comments, inner, writeComment);
                        else if (name == "nextPageToken" && !nextPageToken.empty()) object.string(name, nextPageToken);
                    });
}

const Schema& fileSchema() {
    static const Schema schema = plain({"kind", "id", "name", "mimeType", "size", "md5Checksum", "createdTime",
                                        "modifiedTime", "version", "trashed", "starred", "parents"});
    return schema;
}
const Schema& fileListSchema() {
    static const Schema schema = [] {
        Schema s = plain({"kind", "incompleteSearch", "nextPageToken"});
        // Calling fileSchema() builds that schema first if need be, and as a function-local static
        // it stays at the same address, so the pointer remains valid.
        s.members["files"] = &fileSchema();
        return s;
    }();
    return schema;
}

namespace {
// Accepts more names than writeStoreUser writes: photoLink, permissionId and emailAddress may be
// selected but produce no member.
const Schema& userSchema() {
    static const Schema schema = plain({"kind", "displayName", "me", "photoLink", "permissionId", "emailAddress"});
    return schema;
}
}  // namespace

const Schema& replySchema() {
    static const Schema schema = [] {
        Schema s = plain({"kind", "id", "createdTime", "modifiedTime", "htmlContent", "content", "deleted", "action"});
        s.members["author"] = &userSchema();
        return s;
    }();
    return schema;
}

const Schema& commentSchema() {
    static const Schema schema = [] {
        Schema s = plain(
            {"kind", "id", "createdTime", "modifiedTime", "htmlContent", "content", "deleted", "resolved", "anchor"});
        s.members["author"] = &userSchema();
        // The same reply schema serves here and on its own, so a member added to it becomes
        // selectable in both places.
        s.members["replies"] = &replySchema();
        return s;
    }();
    return schema;
}

const Schema& commentListSchema() {
    static const Schema schema = [] {
        Schema s = plain({"kind", "nextPageToken"});
        s.members["comments"] = &commentSchema();
        return s;
    }();
    return schema;
}

}  // namespace orbavel::store
