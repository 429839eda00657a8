#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QString>

class SupabaseClient;

// The sentences a suggestion shows when the AI generation function answers with an error.
struct AiSuggestionSentences
{
    // A 401 while nobody is signed in.
    QString signedOut;
    // Any other error status whose body carries no "error" text.
    QString failed;
};

// One request of the study suggestions to the backend's AI generation function
// ("ai-generate"): the body is posted with the signed-in user's token (the publishable key
// while signed out) and the decoded reply of a successful status is answered; a reply that
// is not JSON answers null, which every reader takes for the wrong shape.
//
// An error status throws StateError with the sentence to show: `signedOut` for a 401 while
// nobody is signed in, else the body's "error" text when it is one, else `failed`. A missing
// or unconfigured backend, a network failure or a time-out throw other errors, for which
// the callers show their own general sentence. `client` null: the process's.
Task<Json> requestAiSuggestion(SupabaseClient *client, Json body, AiSuggestionSentences sentences);
