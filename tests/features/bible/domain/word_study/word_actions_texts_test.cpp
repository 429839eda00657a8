/*
 * Pins the exact wording made from a selected text and its reference: the copy message, the
 * assistant prompt and the chat context. The inputs are plain values, so no reader or lexicon is
 * needed. In both the prompt and the context an empty selected text moves the wording over to the
 * reference alone.
 */
#include "features/bible/domain/word_study/word_actions_texts.h"

#include <QList>

#include <gtest/gtest.h>

TEST(WordActionsTexts, CopyUsesStraightQuotesAndThePromptsCurlyOnes)
{
    EXPECT_EQ(copiedWordMessage("grace"), "Copied \"grace\"");
    EXPECT_EQ(wordActionsPrompt("John 3:16", "so loved"),
        "Exegete “so loved” in John 3:16. My lexicon has no entry for it, so start from the text: what the form is in the original, its "
        "range of meaning, how the context fixes the sense here, how translations differ, and which commentators or confessional "
        "statements to read on it.");
    // Without a selected text the prompt turns to the whole passage: the quotes and the remark
    // about the lexicon both go.
    EXPECT_EQ(wordActionsPrompt("John 3:16", ""),
        "Exegete John 3:16. Give me the passage in its context, what the key terms carry in the original, what it teaches, and where I "
        "can read further.");
}

TEST(WordActionsTexts, TheAssistantContextNamesWhatIsOnScreen)
{
    // Closes the summary in all three cases, whatever other lines are left out above it.
    const QString noEntry
        = "No lexicon entry is available for the selected text, so the reader has no definition, Strong's number, or usage data on screen.";
    struct Case
    {
        const char *name;
        // In order: selected text, reference, translation, the verse's text if it is loaded, and
        // the translation's note. A missing verse drops the quoted line, an empty note drops its
        // own line.
        WordActionsChatInputs in;
        QString label;
        QString summary;
        QString hint;
    };
    const QList<Case> cases = {
        {"a phrase with its verse", {"so loved", "John 3:16", "KJV", QStringLiteral("For God so loved the world"), "Public domain."},
            "so loved · John 3:16",
            "Selected text: so loved\nReference: John 3:16\nKJV: \"For God so loved the world\"\nPublic domain.\n" + noEntry,
            "Ask about “so loved”…"},
        // The chapter is not loaded in the assistant's translation: no verse line.
        {"no verse, no note", {"so loved", "John 3:16", "KJV", std::nullopt, ""}, "so loved · John 3:16",
            "Selected text: so loved\nReference: John 3:16\n" + noEntry, "Ask about “so loved”…"},
        {"empty text", {"", "John 3:16", "KJV", QStringLiteral("For God"), ""}, "John 3:16",
            "Reference: John 3:16\nKJV: \"For God\"\n" + noEntry, "Ask about John 3:16…"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenChatContext context = wordActionsChatContext(c.in);
        EXPECT_EQ(context.label, c.label);
        EXPECT_EQ(context.summary, c.summary);
        EXPECT_EQ(context.hint, c.hint);
        // The description speaks of "the selected text" without quoting it, so it is the same even
        // for the empty text.
        EXPECT_EQ(context.description,
            "the word drawer for the selected text in John 3:16 in the Bible reader, opened on a word with no lexicon entry");
    }
}
