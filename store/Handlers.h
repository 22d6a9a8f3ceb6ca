#pragma once
// The store's operations, one function per request form. Each reads its Exchange, answers through it,
// and throws ApiError for anything it refuses.
#include "store/Exchange.h"

namespace orbavel::store::Handlers {

// Token endpoint: refresh_token grant, parameters in the query string or a form body.
void token(Exchange& exchange);

// Files.
void listFiles(Exchange& exchange);
void getFile(Exchange& exchange);       // metadata, or the content with alt=media
void createFile(Exchange& exchange);    // metadata only: an empty file
void updateFile(Exchange& exchange);    // metadata only: name, mimeType
void uploadCreate(Exchange& exchange);  // uploadType=media or multipart: a new file with content
void uploadUpdate(Exchange& exchange);  // uploadType=media or multipart: new content, same id

// Comments and replies.
void listComments(Exchange& exchange);
void getComment(Exchange& exchange);
void createComment(Exchange& exchange);
void updateComment(Exchange& exchange);
void createReply(Exchange& exchange);

}  // namespace orbavel::store::Handlers
