/*
 * Checks the If-Match condition and applies the change inside one transaction, so the version
 * tested is the one the update bumps.
 */
#include "store/FileUpdate.h"

#include "store/ApiError.h"
#include "store/Preconditions.h"

namespace orbavel::store {

FileRecord updateFileFor(Exchange& exchange, const std::string& id, const FileStore::Update& change) {
    Transaction transaction(exchange.db);
    const auto current = FileStore::find(exchange.db, id);
    if (!current) throw fileNotFound(id);
    // Without the header the change goes through whatever the version.
    if (exchange.request.has_header("If-Match") &&
        !ifMatchAllows(exchange.request.get_header_value("If-Match"), current->version)) {
        throw preconditionFailed();
    }
    const auto file = FileStore::update(exchange.db, id, change);
    if (!file) throw fileNotFound(id);
    // The 404 and 412 throws come before the commit.
    transaction.commit();
    exchange.response.set_header("ETag", entityTag(file->version));
    return *file;
}

}  // namespace orbavel::store
