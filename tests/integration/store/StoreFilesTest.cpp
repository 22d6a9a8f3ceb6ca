// Files as the game uses them: upload by exact name, replace content under the same id, search,
// download, and the likes file that exists from the first start.
#include <atomic>
#include <thread>

#include "integration/store/StoreFixture.h"

namespace orbavel::testing {

namespace {
// The paging test ends its loop when nextPageToken is missing from an answer, so this selection
// has to name it. Dropped from here, the first page would look like the last one.
const std::string LIST_FIELDS = "incompleteSearch,nextPageToken,files(id,name)";
}

// Each test gets a store of its own through SetUp, holding a single file at first: the likes file.
// That is why several totals below are the number of uploads plus one.
class StoreFiles : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // This has to follow the fixture's SetUp, which fills in the data directory and log path
        // that the store is started with.
        startStore();
    }
    // Names listed for q, in listing order; the game's listing request with its fields.
    std::vector<std::string> namesFor(const std::string& q, int pageSize = 100) {
        // The query goes through encoded() because it holds spaces, quotes and equals signs, which
        // would otherwise break up the query string.
        const auto result = get("/drive/v3/files?pageSize=" + std::to_string(pageSize) + "&q=" + encoded(q) +
                                "&fields=" + encoded(LIST_FIELDS));
        // This is EXPECT and not ASSERT because the fatal form returns without a value and so
        // compiles only in void functions. The message carries the query and the answer's body.
        EXPECT_EQ(result->status, 200) << q << ": " << result->body;
        std::vector<std::string> names;
        const nlohmann::json body = json(result);
        for (const auto& file : body["files"]) names.push_back(file["name"]);
        return names;
    }
};

TEST_F(StoreFiles, TheLikesFileExistsFromTheFirstStartWithOneEmptyLine) {
    const auto meta = json(get("/drive/v3/files/" + credentials().likesFileId));
    EXPECT_EQ(meta.value("name", ""), "S_Y_S_T_E_M_S_-_L_I_K_E_S.num");
    // With alt=media the answer is the raw content in place of the JSON metadata. The expected
    // content is one byte, a bare line feed.
    EXPECT_EQ(get("/drive/v3/files/" + credentials().likesFileId + "?alt=media")->body, "\n");
}

// uploadFile looks the name up first, so the second call finds the id of the first and sends only
// new content. The comment is made between the two uploads, so that it exists when the content is
// replaced.
TEST_F(StoreFiles, UploadingAgainReplacesTheContentUnderTheSameId) {
    const std::string first = uploadFile("Sabc--My Sun.ssi", "text/plain", "MASS=1\n");
    const std::string commentId = createComment(first, "0");
    const std::string second = uploadFile("Sabc--My Sun.ssi", "text/plain", "MASS=2\n");
    EXPECT_EQ(first, second);
    // Equal ids alone would not rule out a second file of that name, so the listing is counted as
    // well.
    EXPECT_EQ(namesFor("name='Sabc--My Sun.ssi'").size(), 1u);
    // This calls the client directly because get() sends only the bearer header, while this
    // request also carries a Content-Type on a GET.
    const auto download = client->Get("/drive/v3/files/" + first + "?alt=media",
                                      {{"Authorization", "Bearer " + token}, {"Content-Type", "text/plain"}});
    EXPECT_EQ(download->body, "MASS=2\n");
    // The comment (views and likes) stays with the id.
    const auto comments = json(get("/drive/v3/files/" + first + "/comments?pageSize=100&fields=" +
                                   encoded("nextPageToken,comments(id,content,replies(id,content))")));
    EXPECT_EQ(comments["comments"][0].value("id", ""), commentId);
    // The name look-up the game makes before liking: no fields, content type text/plain.
    const auto meta =
        client->Get("/drive/v3/files/" + first, {{"Authorization", "Bearer " + token}, {"Content-Type", "text/plain"}});
    EXPECT_EQ(json(meta).value("name", ""), "Sabc--My Sun.ssi");
}

// A listing reads only the columns its selection writes; each selection still writes what the file
// itself answers with.
TEST_F(StoreFiles, EachListingSelectionWritesWhatTheFileAnswersWith) {
    // The two uploads differ in length and letter, so a listing that still had the old size or
    // checksum would not match. The version counts writes: creating the file gives 1, the first
    // content 2 and the second content 3.
    const std::string id = uploadFile("Sabc--Columns.png", "image/png", std::string(30000, 'p'));
    uploadFile("Sabc--Columns.png", "image/png", std::string(20000, 'q'));  // new content, version 3
    for (const std::string inner : {"id,name", "size,version", "md5Checksum,createdTime,modifiedTime", "mimeType,id",
                                    "kind,trashed,starred,parents", "version", "*"}) {
        SCOPED_TRACE(inner);
        // The same selection is asked for twice, once inside files(...) and once on the file
        // itself. For "size,version" the listing gets files(size,version) and the file gets
        // size,version, and the two objects must be equal.
        const auto listing = json(get("/drive/v3/files?q=" + encoded("name='Sabc--Columns.png'") +
                                      "&fields=" + encoded("files(" + inner + ")")));
        // This is fatal because the next line indexes the first entry, which an empty listing does
        // not have.
        ASSERT_EQ(listing["files"].size(), 1u);
        EXPECT_EQ(listing["files"][0], json(get("/drive/v3/files/" + id + "?fields=" + encoded(inner))));
    }
    // The loop only shows that both answers agree, so this pins real values too. Size and version
    // are JSON strings, not numbers.
    EXPECT_EQ(json(get("/drive/v3/files/" + id + "?fields=size,version")),
              (nlohmann::json{{"size", "20000"}, {"version", "3"}}));
}

TEST_F(StoreFiles, ContentComesBackByteForByteIncludingEmptyAndBinary) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The zero byte is appended on its own because a string built from a literal stops at the
    // first zero. The result is 8 + 1 + 100000 = 100009 bytes, and 0xff does not occur in valid
    // UTF-8, so handling the content as text would show.
    png.push_back('\0');
    png += std::string(100000, '\xff');
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The rows cover binary data, no data at all, and text that mixes \r\n with \n, where any
    // tidying of line ends would change the bytes.
    const Row rows[] = {{"Sx--png.png", png}, {"Sx--empty.ssi", ""}, {"Sx--text.ssi", "A=1\r\nB=2\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = uploadFile(row.name, "image/png", row.bytes);
        const auto download = get("/drive/v3/files/" + id + "?alt=media");
        EXPECT_EQ(download->status, 200);
        EXPECT_EQ(download->body, row.bytes);
        // The size is compared as a decimal string, so the empty file must answer "0" and not
        // leave the member out.
        EXPECT_EQ(json(get("/drive/v3/files/" + id + "?fields=size"))["size"], std::to_string(row.bytes.size()));
    }
}

// A word begins at the start of the name or after a character such as a space, dash or dot. So
// 'Sun' finds "Sabc--My Sun.ssi" and 'png' finds the extension, while 'World' misses "HelloWorld"
// because no word starts there.
TEST_F(StoreFiles, ContainsMatchesWordPrefixesWithoutCase) {
    for (const char* name : {"Sabc--My Sun.ssi", "Sabc--My Sun.png", "Sdef--HelloWorld.ssi", "Sdef--Red dwarf.ssi"}) {
        uploadFile(name, "text/plain", "x");
    }
    struct Row {
        std::string q;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        {"name contains 'Sun'", {"Sabc--My Sun.ssi", "Sabc--My Sun.png"}},
        {"name contains 'sun'", {"Sabc--My Sun.ssi", "Sabc--My Sun.png"}},
        {"name contains 'un'", {}},  // only word starts match
        {"name contains 'Hello'", {"Sdef--HelloWorld.ssi"}},
        {"name contains 'World'", {}},
        {"name contains 'Sabc--'", {"Sabc--My Sun.ssi", "Sabc--My Sun.png"}},  // the own-systems search
        {"name contains 'dwarf red'", {"Sdef--Red dwarf.ssi"}},                // every word, any order
        {"name contains 'Sdef--Red dwarf'", {"Sdef--Red dwarf.ssi"}},          // a whole key
        {"name contains 'png'", {"Sabc--My Sun.png"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.q);
        // Vectors compare element by element, so this checks the order of the listing as well as
        // its members. The expected names stand in the order of upload.
        EXPECT_EQ(namesFor(row.q), row.names);
    }
    EXPECT_EQ(namesFor("name contains ''").size(), 5u);  // empty search: everything, likes file too
}

// The rows fix how operators bind: "and" is tighter than "or". "Sa or Sb and png" reads as "Sa or
// (Sb and png)" and lists both Sa files plus Sb--one.png, while the parenthesised form leaves only
// Sb--one.png. The NOT row has to name the likes file too, or that file would be listed beside
// Sa--two.ssi. Keywords are accepted in either case.
TEST_F(StoreFiles, QueriesCombineWithAndOrNotAndParentheses) {
    for (const std::string name : {"Sa--one.ssi", "Sa--two.ssi", "Sb--one.ssi", "Sb--one.png"}) {
        uploadFile(name, name.ends_with(".png") ? "image/png" : "text/plain", "x");
    }
    struct Row {
        std::string q;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        {"name='Sa--one.ssi' or name = 'Sb--one.ssi'", {"Sa--one.ssi", "Sb--one.ssi"}},
        {"name contains 'one' and name contains 'Sb'", {"Sb--one.ssi", "Sb--one.png"}},
        {"name contains 'one' and not name contains 'png'", {"Sa--one.ssi", "Sb--one.ssi"}},
        {"NOT (name contains 'one' OR name contains 'S_Y_S_T_E_M_S')", {"Sa--two.ssi"}},
        {"name contains 'Sa' or name contains 'Sb' and name contains 'png'",
         {"Sa--one.ssi", "Sa--two.ssi", "Sb--one.png"}},
        {"(name contains 'Sa' or name contains 'Sb') and name contains 'png'", {"Sb--one.png"}},
        {"mimeType = 'image/png' and trashed = false", {"Sb--one.png"}},
        {"name != 'Sa--one.ssi' and name contains 'one'", {"Sb--one.ssi", "Sb--one.png"}},
        {"trashed = true", {}},
        {"name = 'sa--one.ssi'", {}},  // exact names keep their case
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.q);
        EXPECT_EQ(namesFor(row.q), row.names);
    }
}

TEST_F(StoreFiles, QuotesAndBackslashesInNamesStayLiteral) {
    // Names that would change an SQL statement or a naive query if pasted in.
    const std::vector<std::string> names = {"Sx--it's.ssi", "Sx--a\\b.ssi", "Sx--' OR 1=1 --.ssi",
                                            "Sx--\"; DROP TABLE files; --.ssi", "Sx--%_*.ssi"};
    // Each file's content is its own name, so the same awkward characters also pass through the
    // upload body.
    for (const std::string& name : names) uploadFile(name, "text/plain", name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The name is escaped before it is quoted: it's becomes it\'s and a\b becomes a\\b.
        // Comparing the whole list shows that the name finds its own file and no other.
        EXPECT_EQ(namesFor("name = '" + escapedForQuery(name) + "'"), std::vector<std::string>{name});
    }
    EXPECT_EQ(namesFor("name contains 'it\\'s'"), std::vector<std::string>{"Sx--it's.ssi"});
    // Read as a wildcard pattern this would match stored names. As a literal it equals none of
    // them, since the file that contains it has a longer name.
    EXPECT_EQ(namesFor("name = '%_*'"), std::vector<std::string>{});
    // Five uploads and the likes file make six, so none of the names removed or added a row.
    EXPECT_EQ(json(get("/drive/v3/files?pageSize=1000&fields=files(id)"))["files"].size(), names.size() + 1);
}

TEST_F(StoreFiles, MalformedQueriesAreRefusedWith400) {
    // The last three queries are well formed and are refused for their size alone: a value of 5000
    // characters, 1 + 120 = 121 terms, and 40 nested but balanced parentheses.
    const std::string tooLong(5000, 'a');
    std::string tooManyTerms = "name = 'a'";
    for (int i = 0; i < 120; ++i) tooManyTerms += " or name = 'a'";
    const std::string tooDeep = std::string(40, '(') + "name = 'a'" + std::string(40, ')');
    // The short queries break one rule each, such as an open quote, a value without quotes, a
    // missing operand, an unpaired parenthesis, an unknown field, or a backslash in front of
    // something other than a quote or backslash.
    for (const std::string& q :
         {std::string("name = 'x"), std::string("name = x"), std::string("name contains"),
          std::string("name = 'a' and"), std::string("(name = 'a'"), std::string("name = 'a')"),
          std::string("owner = 'a'"), std::string("name < 'a'"), std::string("name = 'a\\x'"),
          std::string("trashed = 'yes'"), std::string("name = 'a' ; DROP TABLE files"), std::string("'1'='1'"),
          std::string("name = 'a' 'b'"), "name = '" + tooLong + "'", tooManyTerms, tooDeep}) {
        // The cut keeps the 5000-character query from flooding the failure output.
        SCOPED_TRACE(q.substr(0, 60));
        const auto result = get("/drive/v3/files?q=" + encoded(q));
        EXPECT_EQ(result->status, 400);
        // The location names the request parameter at fault, so a client can tell a bad query from
        // a bad field selection, which reports "fields".
        EXPECT_EQ(json(result)["error"]["errors"][0].value("location", ""), "q");
    }
    EXPECT_EQ(get("/drive/v3/files?q=" + encoded("name = 'a'"))->status, 200);  // the store still answers
}

TEST_F(StoreFiles, PagesFollowCreationOrderThroughNextPageToken) {
    // The likes file comes first because the store makes it at its first start, before any upload.
    std::vector<std::string> created = {"S_Y_S_T_E_M_S_-_L_I_K_E_S.num"};
    for (int i = 0; i < 7; ++i) {
        created.push_back("Sp--" + std::to_string(i) + ".ssi");
        uploadFile(created.back(), "text/plain", "x");
    }
    std::vector<std::string> seen;
    std::string pageToken;
    int pages = 0;
    // Eight files in pages of three give 3, 3 and 2, hence three pages. The limit of ten ends the
    // loop if the store kept handing out tokens.
    do {
        const auto result = get("/drive/v3/files?pageSize=3&fields=" + encoded(LIST_FIELDS) +
                                (pageToken.empty() ? "" : "&pageToken=" + encoded(pageToken)));
        // This is fatal because the rest of the loop body reads the files and the token from a
        // successful answer.
        ASSERT_EQ(result->status, 200);
        const auto body = json(result);
        EXPECT_LE(body["files"].size(), 3u);
        for (const auto& file : body["files"]) seen.push_back(file["name"]);
        // A missing token reads as an empty string, which is what ends the loop.
        pageToken = body.value("nextPageToken", "");
        ++pages;
    } while (!pageToken.empty() && pages < 10);
    EXPECT_EQ(seen, created);
    EXPECT_EQ(pages, 3);
    // Exactly one page's worth: no token, since nothing follows.
    EXPECT_FALSE(json(get("/drive/v3/files?pageSize=8&fields=" + encoded(LIST_FIELDS))).contains("nextPageToken"));
    EXPECT_EQ(json(get("/drive/v3/files?pageSize=5000&fields=files(id)"))["files"].size(), 8u);  // coerced, not refused
    for (const char* bad : {"pageSize=0", "pageSize=-1", "pageSize=ten", "pageToken=garbage", "pageToken=p-5"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(get(std::string("/drive/v3/files?") + bad)->status, 400);
    }
}

TEST_F(StoreFiles, FieldsSelectOnlyWhatIsAsked) {
    const std::string id = uploadFile("Sf--a.ssi", "text/plain", "abc");
    struct Row {
        std::string target;
        nlohmann::json expected;
    };
    // Whole objects are compared, so a member that was not asked for fails the row just as a
    // missing one does. Without a selection the answer has exactly kind, id, name and mimeType.
    // "files/name" selects the same as "files(name)", and a space after a comma is accepted.
    const Row rows[] = {
        {"/drive/v3/files/" + id + "?fields=id", {{"id", id}}},
        {"/drive/v3/files/" + id + "?fields=" + encoded("name, mimeType"),
         {{"name", "Sf--a.ssi"}, {"mimeType", "text/plain"}}},
        {"/drive/v3/files/" + id,
         {{"kind", "drive#file"}, {"id", id}, {"name", "Sf--a.ssi"}, {"mimeType", "text/plain"}}},
        {"/drive/v3/files?q=" + encoded("name='Sf--a.ssi'") + "&fields=" + encoded("files(id)"),
         {{"files", {{{"id", id}}}}}},
        {"/drive/v3/files?q=" + encoded("name='Sf--a.ssi'") + "&fields=" + encoded("files/name,incompleteSearch"),
         {{"incompleteSearch", false}, {"files", {{{"name", "Sf--a.ssi"}}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(json(get(row.target)), row.expected);
    }
    // The expected value is the MD5 digest of "abc", the three bytes uploaded above.
    EXPECT_EQ(json(get("/drive/v3/files/" + id + "?fields=*")).value("md5Checksum", ""),
              "900150983cd24fb0d6963f7d28e17f72");
    // Besides unknown names and broken syntax, "kind(id)" is refused because kind is a plain
    // string with no members to select from.
    for (const std::string bad : {"files(nosuch)", "nosuch", "files(id", "files()", "id,,name", "kind(id)"}) {
        SCOPED_TRACE(bad);
        const auto result = get("/drive/v3/files?fields=" + encoded(bad));
        EXPECT_EQ(result->status, 400);
        EXPECT_EQ(json(result)["error"]["errors"][0].value("location", ""), "fields");
    }
}

TEST_F(StoreFiles, UnknownIdsAnswer404InTheApiShape) {
    const std::string missing = "1NoSuchFileIdNoSuchFileIdNoSuchAB";
    for (const std::string& target : {"/drive/v3/files/" + missing, "/drive/v3/files/" + missing + "?alt=media"}) {
        SCOPED_TRACE(target);
        const auto result = get(target);
        EXPECT_EQ(result->status, 404);
        EXPECT_EQ(json(result)["error"].value("message", ""), "File not found: " + missing + ".");
        EXPECT_EQ(json(result)["error"]["errors"][0].value("reason", ""), "notFound");
    }
    // A media upload to an unknown id must be refused as well, and not create a file under that
    // id.
    EXPECT_EQ(patchMedia("/upload/drive/v3/files/" + missing + "?uploadType=media&fields=id", "x")->status, 404);
}

TEST_F(StoreFiles, CreateFileRefusesBodiesThatAreNotFileMetadata) {
    // The last body is valid JSON. Its \r\n escapes decode to a real line break inside the type,
    // which would begin a new header line if the type were sent back as a header.
    for (const std::string body : {"{\"name\": ", "[1, 2]", "{\"name\": 5}", "\"text\"",
                                   "{\"name\": \"a\", \"mimeType\": \"text/plain\\r\\nSet-Cookie: x=1\"}"}) {
        SCOPED_TRACE(body);
        // The body is posted as plain text because postJson takes a parsed value, and a truncated
        // body such as the first could not be passed that way.
        const auto result = client->Post("/drive/v3/files?alt=json&fields=id", bearer(token), body, "application/json");
        EXPECT_EQ(result->status, 400);
    }
    // One file, the likes file, means that none of the refused requests left a file behind.
    EXPECT_EQ(json(get("/drive/v3/files?fields=files(id)"))["files"].size(), 1u);
}

// The ETag is the version in double quotes. With v as the version at the start, the first accepted
// write makes it v+1, the refused ones leave it there, and the four accepted writes near the end
// bring it to v+5.
TEST_F(StoreFiles, RewritesWithAStaleIfMatchGet412AndKeepTheContent) {
    const std::string id = credentials().likesFileId;
    const std::string upload = "/upload/drive/v3/files/" + id + "?uploadType=media&fields=id,version";
    const auto meta = get("/drive/v3/files/" + id + "?fields=version");
    const std::string version = json(meta)["version"];
    const auto download = get("/drive/v3/files/" + id + "?alt=media");
    EXPECT_EQ(download->get_header_value("ETag"), "\"" + version + "\"");

    // patchMedia has no way to pass an extra header, so conditional writes go through the client
    // here. The upload target asks for the version, which lets each answer tell what to send next.
    auto rewrite = [&](const std::string& ifMatch, const std::string& bytes) {
        httplib::Headers headers = bearer(token);
        if (!ifMatch.empty()) headers.emplace("If-Match", ifMatch);
        return client->Patch(upload, headers, bytes, "text/plain");
    };
    const auto current = rewrite("\"" + version + "\"", "Sa--one=1\n");
    ASSERT_EQ(current->status, 200) << current->body;
    const std::string next = json(current)["version"];
    EXPECT_EQ(std::stoll(next), std::stoll(version) + 1);
    EXPECT_EQ(current->get_header_value("ETag"), "\"" + next + "\"");

    // The four conditions are the old version quoted and bare, the current version as a weak tag,
    // and a tag that matches no version. The weak one fails although its number is right, since
    // If-Match uses strong comparison.
    for (const std::string& stale : {"\"" + version + "\"", version, "W/\"" + next + "\"", std::string("\"x\"")}) {
        SCOPED_TRACE(stale);
        const auto refused = rewrite(stale, "Sb--two=1\n");
        EXPECT_EQ(refused->status, 412);
        EXPECT_EQ(json(refused)["error"]["errors"][0].value("reason", ""), "conditionNotMet");
        EXPECT_EQ(json(refused)["error"]["errors"][0].value("location", ""), "If-Match");
    }
    // The content is still that of the accepted write, so a refusal comes before anything is
    // stored.
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, "Sa--one=1\n");
    // The bare version from `fields=version`, a list naming it, "*" and no condition all write.
    EXPECT_EQ(rewrite(next, "v3\n")->status, 200);
    // The write just above moved the version to next + 1, so the second tag in this list is the
    // current one. One match in the list is enough.
    EXPECT_EQ(rewrite("\"1\", \"" + std::to_string(std::stoll(next) + 1) + "\"", "v4\n")->status, 200);
    EXPECT_EQ(rewrite("*", "v5\n")->status, 200);
    EXPECT_EQ(patchMedia("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", "v6\n")->status, 200);
    EXPECT_EQ(json(get("/drive/v3/files/" + id + "?fields=version"))["version"],
              std::to_string(std::stoll(version) + 5));
    // Metadata rewrites take the same condition.
    const auto renamed = client->Patch("/drive/v3/files/" + id, {{"Authorization", "Bearer " + token}, {"If-Match", version}},
                                       "{\"name\": \"x\"}", "application/json");
    EXPECT_EQ(renamed->status, 412);
}

TEST_F(StoreFiles, ConcurrentConditionalRewritersLoseNoChange) {
    // Each writer reads the file and its version, appends its line and writes back under If-Match,
    // reading again after a 412: every line must survive, as every like must.
    const std::string id = credentials().likesFileId;
    constexpr int WRITERS = 16;
    std::vector<std::thread> writers;
    std::atomic<int> failures = 0;
    for (int w = 0; w < WRITERS; ++w) {
        // The writer's number is captured by value because the loop goes on changing w while
        // threads run. The rest is captured by reference and outlives the threads, which are
        // joined below.
        writers.emplace_back([&, w] {
            // Each writer has its own client and so its own connection, which lets the requests
            // overlap.
            httplib::Client own("127.0.0.1", server->port());
            prepareClient(own);
            // A 412 means that another writer's change landed between this read and this write.
            // Each of the other fifteen writes successfully once, so a writer meets at most
            // fifteen refusals and 200 attempts leave ample room.
            for (int attempt = 0; attempt < 200; ++attempt) {
                const auto read = own.Get("/drive/v3/files/" + id + "?alt=media", bearer(token));
                if (!read || read->status != 200) break;
                httplib::Headers headers = bearer(token);
                // The tag comes from the same answer as the body. Taken from a separate request it
                // could belong to newer content, and the write would then pass while dropping a
                // line.
                headers.emplace("If-Match", read->get_header_value("ETag"));
                const auto written = own.Patch("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", headers,
                                               read->body + "Sw" + std::to_string(w) + "=1\n", "text/plain");
                if (written && written->status == 200) return;
                if (!written || written->status != 412) break;
            }
            // Success returns from the thread above, so this is reached after an unexpected answer
            // or when the attempts run out.
            ++failures;
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    const std::string content = get("/drive/v3/files/" + id + "?alt=media")->body;
    for (int w = 0; w < WRITERS; ++w) {
        // The search includes the "=1" and the line end, so that writer 1 is not found in the line
        // of writer 11: "Sw1=1" does not occur in "Sw11=1".
        EXPECT_NE(content.find("Sw" + std::to_string(w) + "=1\n"), std::string::npos) << w;
    }
}

}  // namespace orbavel::testing
