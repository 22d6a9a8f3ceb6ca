#pragma once
// A request's change to an existing file (metadata, content or both), honouring its If-Match: the
// version is checked and bumped under one write lock, so of two writers holding the same version
// exactly one succeeds and the other gets 412.
#include <string>

#include "store/Exchange.h"
#include "store/FileStore.h"

namespace orbavel::store {

// Throws ApiError 404 for an unknown id and 412 for a stale If-Match. Sets the answer's ETag.
FileRecord updateFileFor(Exchange& exchange, const std::string& id, const FileStore::Update& change);

}  // namespace orbavel::store
