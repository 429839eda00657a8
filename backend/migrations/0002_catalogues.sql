-- The shared catalogues and reference data the app reads: cross references, the
-- dictionary, the encyclopedia, the lexicons, hymns and hymnals, letters, confessions,
-- commentaries, Bible audio and the tagged original text. Anybody may read them, signed in
-- or not; nobody writes them through the API. They are loaded by the project's owner (the
-- service role, or psql): `vellumar-backend-emu --export-csv` writes the rows the asset
-- generator made, with the psql script that loads them.

create table public.cross_references (
    id bigint not null,
    source_book text,
    source_chapter bigint,
    source_verse bigint,
    target_book text,
    target_chapter bigint,
    target_verse_start bigint,
    target_verse_end bigint,
    votes bigint,
    primary key (id)
);

create table public.dictionary_entries (
    id text not null,
    lang text,
    lookup_key text,
    headword text,
    pos text,
    syllables text,
    pronunciation text,
    body text,
    alias_of text,
    source text,
    primary key (id)
);

create table public.isbe_entries (
    id text not null,
    headword text,
    body text,
    redirect_to text,
    see_also jsonb,
    primary key (id)
);

create table public.lexicon_latin (
    lemma text not null,
    source_work text not null,
    headword text,
    gloss text,
    definition text,
    short_definition text,
    morphology text,
    etymology text,
    primary key (lemma, source_work)
);

create table public.lexicon_greek_primary (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.lexicon_greek_thayer (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.lexicon_greek_backup (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.lexicon_greek_lsj (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.lexicon_hebrew_primary (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.lexicon_hebrew_bdb (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.lexicon_hebrew_backup (
    strong_number text not null,
    strong text,
    lemma text,
    headword text,
    gloss text,
    short_gloss text,
    short_definition text,
    definition text,
    content text,
    morphology text,
    parsing text,
    grammar text,
    metadata jsonb,
    entry text,
    body text,
    primary key (strong_number)
);

create table public.latin_lemma_map (
    form text not null,
    lemma text not null,
    rank bigint,
    primary key (form, lemma)
);

create table public.latin_lemma_stats (
    lemma text not null,
    total bigint,
    verse_count bigint,
    ot bigint,
    nt bigint,
    forms jsonb,
    books jsonb,
    refs jsonb,
    primary key (lemma)
);

create table public.journal_suggested_sermons (
    url text not null,
    title text,
    speaker text,
    source text,
    passage text,
    kind text,
    sort_order bigint,
    primary key (url)
);

create table public.hymn_catalog (
    id text not null,
    title text,
    first_line text,
    author text,
    year_written bigint,
    meter text,
    kind text,
    version bigint,
    psalm_number bigint,
    hymnal_short_code text,
    hymnal_name text,
    hymnal_tradition text,
    hymnal_year bigint,
    hymn_number text,
    tune_short_code text,
    tune_name text,
    tune_composer text,
    tune_year bigint,
    lyrics text,
    score_svg_url text,
    score_map_url text,
    audio_url text,
    audio_url_choir text,
    audio_url_piano text,
    audio_url_organ text,
    audio_url_piano_choir text,
    audio_url_organ_choir text,
    status text,
    primary key (id)
);

create table public.hymnal_catalog (
    id text not null,
    name text,
    short_code text,
    tradition text,
    year_published bigint,
    description text,
    cover_url text,
    data_url text,
    file_size_bytes bigint,
    hymn_count bigint,
    sort_order bigint,
    version bigint,
    primary key (id)
);

create table public.hymn_scripture_index (
    id text not null,
    hymn_id text,
    book_id text,
    chapter_start bigint,
    verse_start bigint,
    chapter_end bigint,
    verse_end bigint,
    ref_type text,
    source text,
    primary key (id)
);

create table public.letter_collection_catalog (
    id text not null,
    author text,
    tradition text,
    period text,
    description text,
    source text,
    source_url text,
    portrait_url text,
    data_url text,
    file_size_bytes bigint,
    audio_size_bytes double precision,
    letter_count bigint,
    sort_order bigint,
    version bigint,
    primary key (id)
);

create table public.letters_catalog (
    id text not null,
    title text,
    short_title text,
    author text,
    author_dates text,
    recipient text,
    year_written bigint,
    year_written_qualifier text,
    tradition text,
    subcategory text,
    description text,
    full_text_url text,
    text_format text,
    source text,
    translator text,
    is_public_domain boolean,
    status text,
    primary key (id)
);

create table public.letter_scripture_refs (
    letter_id text not null references public.letters_catalog (id),
    section_id text not null,
    book_id text not null,
    chapter_start bigint not null,
    verse_start bigint not null,
    chapter_end bigint not null,
    verse_end bigint not null,
    ref_type text,
    source text,
    primary key (letter_id, section_id, book_id, chapter_start, verse_start, chapter_end, verse_end)
);

create table public.hymn_topics (
    hymn_id text not null references public.hymn_catalog (id),
    topic_id text not null,
    attestation_kind text,
    primary key (hymn_id, topic_id)
);

create table public.letter_topics (
    letter_id text not null references public.letters_catalog (id),
    topic_id text not null,
    attestation_kind text,
    primary key (letter_id, topic_id)
);

create table public.topic_verse_sources (
    topic_id text not null,
    book_id text not null,
    chapter bigint not null,
    verse bigint not null,
    source text not null,
    letter_count bigint,
    author_count bigint,
    confession_count bigint,
    primary key (topic_id, book_id, chapter, verse, source)
);

create table public.bible_audio_catalog (
    id text not null,
    translation text,
    name text,
    reader text,
    license text,
    base_url text,
    cover_url text,
    file_size_bytes bigint,
    sort_order bigint,
    version bigint,
    primary key (id)
);

create table public.commentary_catalog (
    id text not null,
    author text,
    category text,
    period text,
    source text,
    source_url text,
    description text,
    portrait_url text,
    data_url text,
    file_size_bytes bigint,
    version bigint,
    primary key (id)
);

create table public.commentary_verse_index (
    commentary_id text not null,
    work text,
    text text,
    segment_index bigint not null,
    book_id text not null,
    chapter bigint not null,
    verse bigint not null,
    primary key (commentary_id, book_id, chapter, verse, segment_index)
);

create table public.confession_catalog (
    id text not null,
    title text,
    abbreviation text,
    kind text,
    tradition text,
    period text,
    source text,
    source_url text,
    description text,
    data_url text,
    chapter_count bigint,
    audio_size_bytes double precision,
    section_count bigint,
    proof_text_count bigint,
    sort_order bigint,
    version bigint,
    primary key (id)
);

create table public.confession_proof_index (
    document_id text not null,
    section_id text not null,
    book_id text not null,
    chapter bigint not null,
    verse bigint not null,
    sort_order bigint not null,
    primary key (document_id, section_id, book_id, chapter, verse, sort_order)
);

create table public.tagged_original_text (
    source text not null,
    book_id text not null,
    chapter bigint not null,
    verse bigint not null,
    position bigint not null,
    form text,
    strong_number text,
    primary key (source, book_id, chapter, verse, position)
);

-- What the app's queries filter on, where the primary key does not lead with it.
create index cross_references_source on public.cross_references (source_book, source_chapter, source_verse);
create index dictionary_entries_lookup on public.dictionary_entries (lang, lookup_key);
create index hymn_catalog_status on public.hymn_catalog (status);
create index hymn_scripture_index_book on public.hymn_scripture_index (book_id);
create index letter_scripture_refs_place on public.letter_scripture_refs (book_id, chapter_start);
create index hymn_topics_topic on public.hymn_topics (topic_id);
create index letter_topics_topic on public.letter_topics (topic_id);
create index topic_verse_sources_verse on public.topic_verse_sources (book_id, chapter, verse);
create index commentary_verse_index_verse on public.commentary_verse_index (book_id, chapter, verse);
create index confession_proof_index_verse on public.confession_proof_index (book_id, chapter, verse);

-- Read by everybody; no policy lets anybody write, and the write grants are gone too.
do $$
declare
    t text;
begin
    foreach t in array array[
        'cross_references', 'dictionary_entries', 'isbe_entries', 'lexicon_latin', 'lexicon_greek_primary',
        'lexicon_greek_thayer', 'lexicon_greek_backup', 'lexicon_greek_lsj', 'lexicon_hebrew_primary', 'lexicon_hebrew_bdb',
        'lexicon_hebrew_backup', 'latin_lemma_map', 'latin_lemma_stats', 'journal_suggested_sermons', 'hymn_catalog',
        'hymnal_catalog', 'hymn_scripture_index', 'letter_collection_catalog', 'letters_catalog', 'letter_scripture_refs',
        'hymn_topics', 'letter_topics', 'topic_verse_sources', 'bible_audio_catalog', 'commentary_catalog',
        'commentary_verse_index', 'confession_catalog', 'confession_proof_index', 'tagged_original_text'
    ] loop
        execute format('alter table public.%I enable row level security', t);
        execute format('revoke insert, update, delete, truncate, references, trigger on table public.%I from anon, authenticated', t);
        execute format('grant select on table public.%I to anon, authenticated', t);
        execute format('create policy %I on public.%I for select to anon, authenticated using (true)', t || '_read', t);
    end loop;
end
$$;
