/*
 * Describes the emulated backend as data: its tables, procedures, functions and buckets. Tables
 * are written as compact text specs, which EmuTable::declare parses into columns, unique keys and
 * foreign keys, and buildStandard gathers them with the other lists into one EmuSchema.
 * EmuSchema::standard builds that schema on its first call and hands out the same constant object
 * from then on. The lookups search these lists by exact name and answer with pointers into them,
 * or null for an unknown name. A mistyped column type therefore shows up as an exception when the
 * schema is first built, not when the table is used.
 */
#include "emu_schema.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

// Splits at each separator and drops empty parts, so "a,,b" gives a and b, and doubled, leading or
// trailing separators do no harm. An empty text gives an empty list, which is how a table declared
// without foreign keys ends up with none.
std::vector<std::string> splitOn(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// The names are matched exactly, in lower case and without spaces. Any "=now" suffix has to be cut
// off before the call, as declare does.
EmuColumnType typeNamed(const std::string &name)
{
    if (name == "text")
        return EmuColumnType::Text;
    if (name == "int")
        return EmuColumnType::Int;
    if (name == "float")
        return EmuColumnType::Float;
    if (name == "bool")
        return EmuColumnType::Bool;
    if (name == "json")
        return EmuColumnType::Json;
    if (name == "timestamptz")
        return EmuColumnType::Timestamptz;
    if (name == "uuid")
        return EmuColumnType::Uuid;
    // A logic_error, because the specs are part of the program: a bad type name is a mistake in a
    // declaration, not in a request.
    throw std::logic_error("unknown column type " + name);
}

// Lets the list below leave out the foreign keys, which few of its tables have.
EmuTable table(EmuPolicy policy, const std::string &name, const std::string &columns, const std::string &uniqueKeys,
    const std::string &foreignKeys = {})
{
    return EmuTable::declare(policy, name, columns, uniqueKeys, foreignKeys);
}

// An internal table whose rows a saved emulator keeps, as it keeps the users' own.
EmuTable kept(EmuTable table)
{
    // The table came in by value, so the flag is set on this copy, which becomes the list entry.
    // Owner tables need no such wrapping, since declare sets the flag for them.
    table.kept = true;
    return table;
}

// The policy decides more than access. Owner makes declare set the owner column and the kept flag;
// PublicRead makes EmuDatabase store the table compactly, so that rowTable refuses it; Internal
// gets neither, and is kept only when wrapped in kept().
constexpr auto Owner = EmuPolicy::Owner;
constexpr auto Public = EmuPolicy::PublicRead;
constexpr auto Internal = EmuPolicy::Internal;

// A table entry reads: policy, name, columns as "name:type" separated by spaces, the unique key as
// column names separated by commas, and optionally foreign keys as "column->table.column". Spaces
// separate columns, so none may stand inside a column's spec. Since declare resolves no
// references, a table may be listed before or after the one its foreign key names.
EmuSchema buildStandard()
{
    // The key columns decide which rows count as the same one. user_devices is keyed by user_id
    // and id, so two users may each have a row for the same device id. In letter_scripture_refs,
    // two rows that differ only in ref_type or source share a key. Changing the order of the
    // columns in a key changes the key text, and with it the id a saver keeps the row under.
    EmuSchema s;
    // One line per entry; later additions are one more line each.
    // clang-format off
    s.tables = {
        // Per-user data.
        table(Owner, "user_synced_rows", "user_id:uuid collection:text id:text data:json updated_at:timestamptz=now deleted_at:timestamptz", "user_id,collection,id"),
        table(Owner, "user_devices", "id:text user_id:uuid platform:text last_seen_at:timestamptz=now created_at:timestamptz=now", "user_id,id"),
        table(Owner, "user_installed_library", "user_id:uuid content_type:text item_id:text updated_at:timestamptz=now", "user_id,content_type,item_id"),
        table(Owner, "user_devotional_state", "user_id:uuid banked_days:json day_step_counts:json today_key:text today_steps:json profile:json profile_updated_at:int updated_at:timestamptz=now device_id:text reading_plan:json", "user_id"),
        table(Owner, "user_topic_scans", "user_id:uuid topic_id:text topic_name:text definition:text scope_label:text scanned_at:int updated_at:timestamptz", "user_id,topic_id"),
        table(Owner, "user_topic_scan_items", "user_id:uuid topic_id:text item_type:text item_key:text attestation_kind:text note:text strength:float", "user_id,topic_id,item_type,item_key"),
        table(Owner, "user_ai_conversations", "id:text user_id:uuid title:text messages:json created_at:int updated_at:timestamptz=now deleted_at:timestamptz device_id:text", "id,user_id"),
        table(Owner, "user_profiles", "user_id:uuid display_name:text created_at:timestamptz=now updated_at:timestamptz=now", "user_id"),
        table(Owner, "user_passages", "id:text user_id:uuid data:json device_id:text created_at:timestamptz=now updated_at:timestamptz=now deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_topics", "id:text user_id:uuid name:text color:text description:text is_custom:bool passage_count:int created_at:int updated_at:int device_id:text deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_notes", "id:text user_id:uuid passage_id:text title:text content:text topic_ids:json created_at:int updated_at:int device_id:text deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_markups", "id:text user_id:uuid passage_id:text type:text color:text created_at:json book_id:text chapter:int translation_id:text data:json device_id:text deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_references", "id:text user_id:uuid from_passage_id:text to_passage_id:text type:text note:text created_at:json device_id:text deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_passage_topics", "user_id:uuid passage_id:text topic_id:text device_id:text created_at:timestamptz=now deleted_at:timestamptz", "user_id,passage_id,topic_id"),
        table(Owner, "user_verse_notes", "id:text user_id:uuid title:text content:text topic_ids:json created_at:int updated_at:timestamptz=now device_id:text deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_verse_note_appearances", "id:text user_id:uuid note_id:text verses:json created_at:json device_id:text deleted_at:timestamptz", "id,user_id"),
        table(Owner, "user_journal_entries", "user_id:uuid id:text kind:text title:text subtitle:text label:text content:text source_url:text passage_id:text pinned:bool locked:bool status:text refs:text quiz:text duration_ms:int moderation_reason:text transcript:text timed_transcript:text created_at:timestamptz updated_at:timestamptz deleted_at:timestamptz", "user_id,id"),
        // Shared read-only data.
        table(Public, "cross_references", "id:int source_book:text source_chapter:int source_verse:int target_book:text target_chapter:int target_verse_start:int target_verse_end:int votes:int", "id"),
        table(Public, "dictionary_entries", "id:text lang:text lookup_key:text headword:text pos:text syllables:text pronunciation:text body:text alias_of:text source:text", "id"),
        table(Public, "isbe_entries", "id:text headword:text body:text redirect_to:text see_also:json", "id"),
        table(Public, "lexicon_latin", "lemma:text source_work:text headword:text gloss:text definition:text short_definition:text morphology:text etymology:text", "lemma,source_work"),
        table(Public, "lexicon_greek_primary", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "lexicon_greek_thayer", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "lexicon_greek_backup", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "lexicon_greek_lsj", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "lexicon_hebrew_primary", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "lexicon_hebrew_bdb", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "lexicon_hebrew_backup", "strong_number:text strong:text lemma:text headword:text gloss:text short_gloss:text short_definition:text definition:text content:text morphology:text parsing:text grammar:text metadata:json entry:text body:text", "strong_number"),
        table(Public, "latin_lemma_map", "form:text lemma:text rank:int", "form,lemma"),
        table(Public, "latin_lemma_stats", "lemma:text total:int verse_count:int ot:int nt:int forms:json books:json refs:json", "lemma"),
        table(Public, "journal_suggested_sermons", "url:text title:text speaker:text source:text passage:text kind:text sort_order:int", "url"),
        table(Public, "hymn_catalog", "id:text title:text first_line:text author:text year_written:int meter:text kind:text version:int psalm_number:int hymnal_short_code:text hymnal_name:text hymnal_tradition:text hymnal_year:int hymn_number:text tune_short_code:text tune_name:text tune_composer:text tune_year:int lyrics:text score_svg_url:text score_map_url:text audio_url:text audio_url_choir:text audio_url_piano:text audio_url_organ:text audio_url_piano_choir:text audio_url_organ_choir:text status:text", "id"),
        table(Public, "hymnal_catalog", "id:text name:text short_code:text tradition:text year_published:int description:text cover_url:text data_url:text file_size_bytes:int hymn_count:int sort_order:int version:int", "id"),
        table(Public, "hymn_scripture_index", "id:text hymn_id:text book_id:text chapter_start:int verse_start:int chapter_end:int verse_end:int ref_type:text source:text", "id"),
        table(Public, "letter_collection_catalog", "id:text author:text tradition:text period:text description:text source:text source_url:text portrait_url:text data_url:text file_size_bytes:int audio_size_bytes:float letter_count:int sort_order:int version:int", "id"),
        table(Public, "letters_catalog", "id:text title:text short_title:text author:text author_dates:text recipient:text year_written:int year_written_qualifier:text tradition:text subcategory:text description:text full_text_url:text text_format:text source:text translator:text is_public_domain:bool status:text", "id"),
        table(Public, "letter_scripture_refs", "letter_id:text section_id:text book_id:text chapter_start:int verse_start:int chapter_end:int verse_end:int ref_type:text source:text", "letter_id,section_id,book_id,chapter_start,verse_start,chapter_end,verse_end", "letter_id->letters_catalog.id"),
        table(Public, "hymn_topics", "hymn_id:text topic_id:text attestation_kind:text", "hymn_id,topic_id", "hymn_id->hymn_catalog.id"),
        table(Public, "letter_topics", "letter_id:text topic_id:text attestation_kind:text", "letter_id,topic_id", "letter_id->letters_catalog.id"),
        table(Public, "topic_verse_sources", "topic_id:text book_id:text chapter:int verse:int source:text letter_count:int author_count:int confession_count:int", "topic_id,book_id,chapter,verse,source"),
        table(Public, "bible_audio_catalog", "id:text translation:text name:text reader:text license:text base_url:text cover_url:text file_size_bytes:int sort_order:int version:int", "id"),
        table(Public, "commentary_catalog", "id:text author:text category:text period:text source:text source_url:text description:text portrait_url:text data_url:text file_size_bytes:int version:int", "id"),
        table(Public, "commentary_verse_index", "commentary_id:text work:text text:text segment_index:int book_id:text chapter:int verse:int", "commentary_id,book_id,chapter,verse,segment_index"),
        table(Public, "confession_catalog", "id:text title:text abbreviation:text kind:text tradition:text period:text source:text source_url:text description:text data_url:text chapter_count:int audio_size_bytes:float section_count:int proof_text_count:int sort_order:int version:int", "id"),
        table(Public, "confession_proof_index", "document_id:text section_id:text book_id:text chapter:int verse:int sort_order:int", "document_id,section_id,book_id,chapter,verse,sort_order"),
        table(Public, "tagged_original_text", "source:text book_id:text chapter:int verse:int position:int form:text strong_number:text", "source,book_id,chapter,verse,position"),
        // Data behind the "bible-text" function: whole chapter replies, and verses to search.
        table(Internal, "emu_bible_chapters", "bible_id:text chapter_id:text content:json", "bible_id,chapter_id"),
        table(Internal, "emu_bible_verses", "bible_id:text book:text chapter:int verse:int text:text", "bible_id,book,chapter,verse"),
        // What the admin dashboard counts: the telemetry calls accepted (the latest of a
        // procedure, device and day) and the "ai-generate" calls served, with their status.
        kept(table(Internal, "emu_telemetry_calls", "id:text name:text params:json user_id:text device_id:text day:text status:int at_ms:int", "id")),
    };
    // Each entry is a procedure's name followed by two separate lists of parameter names, so a new
    // parameter has to go inside the right pair of braces. The first list holds p_device_id and
    // p_platform for every procedure here, and p_day for all but record_onboarding_progress.
    s.procedures = {
        {"record_feature_activity", {"p_device_id", "p_day", "p_platform"}, {"p_screen_opens", "p_screen_ms"}},
        {"record_bible_activity", {"p_device_id", "p_day", "p_platform", "p_opens"}, {"p_sheet_opens", "p_panel_opens", "p_panel_ms", "p_actions"}},
        {"record_devotional_activity", {"p_device_id", "p_day", "p_platform", "p_opens", "p_sessions_started", "p_sessions_completed", "p_quiz_right", "p_quiz_wrong", "p_max_level", "p_streak", "p_banked", "p_steps_done", "p_plan_chapters", "p_plan_books"}, {"p_step_opens", "p_step_done", "p_step_ms", "p_reading_mode", "p_depth"}},
        {"record_paths_activity", {"p_device_id", "p_day", "p_platform", "p_opens", "p_paths_started", "p_paths_completed", "p_trivia_started", "p_trivia_completed", "p_trivia_chapters", "p_paths_done", "p_chapters_done", "p_books_done", "p_best_medium_run", "p_best_hard_run", "p_banked"}, {"p_mode_opens", "p_mode_ms", "p_path_answers", "p_path_right", "p_trivia_answers", "p_trivia_right", "p_trivia_scopes", "p_trivia_levels"}},
        {"record_insights_activity", {"p_device_id", "p_day", "p_platform", "p_opens"}, {"p_scope_opens", "p_books", "p_section_views", "p_section_ms", "p_section_touches"}},
        {"record_theme_activity", {"p_device_id", "p_day", "p_platform"}, {"p_theme", "p_theme_chosen", "p_picks", "p_sources"}},
        {"record_onboarding_progress", {"p_device_id", "p_platform", "p_slide", "p_slide_index", "p_step", "p_status", "p_restart", "p_skipped_tour"}, {"p_auth_stage", "p_auth_provider", "p_auth_error", "p_slide_ms"}},
    };
    // Functions are looked up by their exact name, hyphens included. "bible-text" draws on the two
    // emu_bible tables above, and the "ai-generate" calls served are counted in
    // emu_telemetry_calls, so those entries belong together.
    s.functions = {
        {"bible-text", true},
        {"ai-generate", true},
        {"bible-audio", true},
        {"licensed-bible", true},
        {"moderate-image", true},
        {"delete-account", true},
        {"admin-billing", true},
        // A video link may be summarised signed out, with the publishable key.
        {"journal-ingest", true},
    };
    // Buckets are searched apart from functions, which is why "bible-audio" can stand in both
    // lists without a clash. "journal-audio" is the one entry whose flag is false.
    s.buckets = {
        {"bibles", true},
        {"desktop-builds", true},
        {"bible-audio", true},
        {"commentaries", true},
        {"confessions", true},
        {"confession-audio", true},
        {"letter-audio", true},
        {"hymns", true},
        {"hymnals", true},
        {"letters", true},
        {"samples", true},
        {"asset-packs", true},
        {"journal-audio", false},
    };
    // clang-format on
    return s;
}

} // namespace

// Builds a table from its text specs in one pass over each: columns first, then unique keys, then
// foreign keys. Order is kept throughout, and it matters for the keys, because EmuRowTable takes
// the first unique key as the primary key. Throws std::logic_error for an unknown column type.
EmuTable EmuTable::declare(
    EmuPolicy policy, const std::string &name, const std::string &columns, const std::string &uniqueKeys, const std::string &foreignKeys)
{
    EmuTable t;
    t.name = name;
    t.policy = policy;
    // The owner column is set without looking at the column list, so a table with the Owner policy
    // has to declare a user_id column itself. For other policies ownerColumn is not set here.
    if (policy == EmuPolicy::Owner) {
        t.ownerColumn = "user_id";
        t.kept = true;
    }
    for (const std::string &spec : splitOn(columns, ' ')) {
        // For "updated_at:timestamptz=now" the colon is at 10, so the name is "updated_at" and the
        // type text "timestamptz=now". A spec with no colon, such as "id", yields "id" for both,
        // and typeNamed then throws.
        const auto colon = spec.find(':');
        EmuColumn column;
        column.name = spec.substr(0, colon);
        std::string type = spec.substr(colon + 1);
        // The suffix is four characters long, so "timestamptz=now" shrinks from 15 to 11 and
        // leaves "timestamptz". No other default is understood: "int=0" would reach typeNamed
        // whole and throw.
        if (type.ends_with("=now")) {
            column.defaultNow = true;
            type.resize(type.size() - 4);
        }
        column.type = typeNamed(type);
        t.columns.push_back(column);
    }
    // A bar separates alternative unique keys and a comma the columns within one. "id,user_id" is
    // one key of two columns, while "id|user_id" would be two keys of one column each, with id as
    // the primary key.
    for (const std::string &key : splitOn(uniqueKeys, '|')) {
        t.uniqueKeys.push_back(splitOn(key, ','));
    }
    for (const std::string &spec : splitOn(foreignKeys, ' ')) {
        const auto arrow = spec.find("->");
        // The search for the dot starts at the arrow, so it finds the one between the table and
        // its column.
        const auto dot = spec.find('.', arrow);
        // For "letter_id->letters_catalog.id" the arrow is at 9 and the dot at 26. The table name
        // starts at 11, past the two characters of the arrow, and is 26 - 9 - 2 = 15 long, which
        // gives letter_id, letters_catalog and id.
        t.foreignKeys.push_back({spec.substr(0, arrow), spec.substr(arrow + 2, dot - arrow - 2), spec.substr(dot + 1)});
    }
    return t;
}

// The pointer leads into `columns` and is valid only while that list is neither changed nor
// destroyed. Null means that the table has no such column.
const EmuColumn *EmuTable::column(const std::string &name) const
{
    for (const EmuColumn &c : columns) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// Finds the unique key made of exactly the wanted columns, in whatever order they are given. A key
// with a column more or fewer does not match, nor does a list that repeats a column the key has
// once.
const std::vector<std::string> *EmuTable::uniqueKeyMatching(const std::vector<std::string> &wanted) const
{
    // Both sides are sorted as copies, so the declared order survives. For user_notes, the wanted
    // user_id, id sorts to id, user_id and matches, and the caller gets the key as declared.
    auto sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    for (const auto &key : uniqueKeys) {
        auto keySorted = key;
        std::sort(keySorted.begin(), keySorted.end());
        if (keySorted == sorted) {
            return &key;
        }
    }
    return nullptr;
}

// Works for any item type with a `name` member, so the four lookups below share it. It goes
// through the list in order, which is enough for lists this short, and if a name were listed twice
// the first entry would win.
template<typename T>
static const T *findNamed(const std::vector<T> &items, const std::string &name)
{
    for (const T &item : items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

// This and the three lookups after it answer null for an unknown name, so callers have to test the
// result. The pointer stays good for as long as the schema itself; for the standard one that is
// until the program ends.
const EmuTable *EmuSchema::table(const std::string &name) const
{
    return findNamed(tables, name);
}
const EmuProcedure *EmuSchema::procedure(const std::string &name) const
{
    return findNamed(procedures, name);
}
const EmuFunction *EmuSchema::function(const std::string &name) const
{
    return findNamed(functions, name);
}
const EmuBucket *EmuSchema::bucket(const std::string &name) const
{
    return findNamed(buckets, name);
}

const EmuSchema &EmuSchema::standard()
{
    // A static local is initialised once, even when several threads make the first call together.
    // Callers may keep the reference, as EmuDatabase does, instead of copying the schema. Should
    // buildStandard throw, nothing is stored and the next call tries again.
    static const EmuSchema schema = buildStandard();
    return schema;
}

// The 66 book codes in canon order, 39 of the Old Testament and then 27 of the New, so a code's
// position in the list also gives its place in the canon: GEN is at 0, MAT at 39 and REV at 65.
const std::vector<std::string> &emuCanonBookCodes()
{
    // The compiler joins the three literals into one text, so the space at the end of the first
    // two is needed: without it LAM and EZK would merge into one code, and so would MAL and MAT.
    // The list is split once, on the first call, and shared afterwards.
    static const std::vector<std::string> codes
        = splitOn("GEN EXO LEV NUM DEU JOS JDG RUT 1SA 2SA 1KI 2KI 1CH 2CH EZR NEH EST JOB PSA PRO ECC SNG ISA JER LAM "
                  "EZK DAN HOS JOL AMO OBA JON MIC NAM HAB ZEP HAG ZEC MAL "
                  "MAT MRK LUK JHN ACT ROM 1CO 2CO GAL EPH PHP COL 1TH 2TH 1TI 2TI TIT PHM HEB JAS 1PE 2PE 1JN 2JN 3JN JUD REV",
            ' ');
    return codes;
}
