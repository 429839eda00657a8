-- The users' own tables: what the app syncs for a signed-in user (study data, synced
-- lists, devices, installed library, devotional state, topic scans, assistant
-- conversations, profile). Every row names its owner in user_id, and row-level security
-- lets a signed-in user read, write and delete only rows that name them: an update can
-- never hand a row to somebody else, and nobody signed out sees any row. A user's rows go
-- with their account.
--
-- Keys lead with user_id, since every query the app makes names the user first.

create schema if not exists internal;
revoke all on schema internal from public;
comment on schema internal is 'Tables and helpers the API never serves; reached only through the public functions.';

-- A row larger than 1 MB (as JSON text) is refused with error class 54, which the API
-- answers with 413: one note must not grow the table by megabytes.
create function internal.refuse_large_row() returns trigger
language plpgsql
set search_path = ''
as $$
declare
    size bigint := octet_length(row_to_json(new)::text);
begin
    if size > 1048576 then
        raise exception 'row of % is % bytes, over the limit of 1048576', tg_table_name, size
            using errcode = '54000', hint = 'Keep each row under 1048576 bytes.';
    end if;
    return new;
end
$$;
revoke all on function internal.refuse_large_row() from public;

create table public.user_synced_rows (
    user_id uuid not null references auth.users (id) on delete cascade,
    collection text not null,
    id text not null,
    data jsonb,
    updated_at timestamptz default now(),
    deleted_at timestamptz,
    primary key (user_id, collection, id)
);

create table public.user_devices (
    id text primary key,
    user_id uuid not null references auth.users (id) on delete cascade,
    platform text,
    last_seen_at timestamptz default now(),
    created_at timestamptz default now()
);
create index user_devices_user_id on public.user_devices (user_id);

create table public.user_installed_library (
    user_id uuid not null references auth.users (id) on delete cascade,
    content_type text not null,
    item_id text not null,
    updated_at timestamptz default now(),
    primary key (user_id, content_type, item_id)
);

create table public.user_devotional_state (
    user_id uuid primary key references auth.users (id) on delete cascade,
    banked_days jsonb,
    day_step_counts jsonb,
    today_key text,
    today_steps jsonb,
    profile jsonb,
    profile_updated_at bigint,
    updated_at timestamptz default now(),
    device_id text,
    reading_plan jsonb
);

create table public.user_topic_scans (
    user_id uuid not null references auth.users (id) on delete cascade,
    topic_id text not null,
    topic_name text,
    definition text,
    scope_label text,
    scanned_at bigint,
    updated_at timestamptz,
    primary key (user_id, topic_id)
);

create table public.user_topic_scan_items (
    user_id uuid not null references auth.users (id) on delete cascade,
    topic_id text not null,
    item_type text not null,
    item_key text not null,
    attestation_kind text,
    note text,
    strength double precision,
    primary key (user_id, topic_id, item_type, item_key)
);

create table public.user_ai_conversations (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    title text,
    messages jsonb,
    created_at bigint,
    updated_at timestamptz default now(),
    deleted_at timestamptz,
    device_id text,
    primary key (user_id, id)
);

create table public.user_profiles (
    user_id uuid primary key references auth.users (id) on delete cascade,
    display_name text,
    created_at timestamptz default now(),
    updated_at timestamptz default now()
);

create table public.user_passages (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    data jsonb,
    device_id text,
    created_at timestamptz default now(),
    updated_at timestamptz default now(),
    deleted_at timestamptz,
    primary key (user_id, id)
);

create table public.user_topics (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    name text,
    color text,
    description text,
    is_custom boolean,
    passage_count bigint,
    created_at bigint,
    updated_at bigint,
    device_id text,
    deleted_at timestamptz,
    primary key (user_id, id)
);

create table public.user_notes (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    passage_id text,
    title text,
    content text,
    topic_ids jsonb,
    created_at bigint,
    updated_at bigint,
    device_id text,
    deleted_at timestamptz,
    primary key (user_id, id)
);

create table public.user_markups (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    passage_id text,
    type text,
    color text,
    created_at jsonb,
    book_id text,
    chapter bigint,
    translation_id text,
    data jsonb,
    device_id text,
    deleted_at timestamptz,
    primary key (user_id, id)
);

create table public.user_references (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    from_passage_id text,
    to_passage_id text,
    type text,
    note text,
    created_at jsonb,
    device_id text,
    deleted_at timestamptz,
    primary key (user_id, id)
);

create table public.user_passage_topics (
    user_id uuid not null references auth.users (id) on delete cascade,
    passage_id text not null,
    topic_id text not null,
    device_id text,
    created_at timestamptz default now(),
    deleted_at timestamptz,
    primary key (user_id, passage_id, topic_id)
);

create table public.user_verse_notes (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    title text,
    content text,
    topic_ids jsonb,
    created_at bigint,
    updated_at timestamptz default now(),
    device_id text,
    deleted_at timestamptz,
    primary key (user_id, id)
);

create table public.user_verse_note_appearances (
    id text not null,
    user_id uuid not null references auth.users (id) on delete cascade,
    note_id text,
    verses jsonb,
    created_at jsonb,
    device_id text,
    deleted_at timestamptz,
    primary key (user_id, id)
);

-- The same four policies, the same grants and the same row-size check on every one of
-- them. `(select auth.uid())` is evaluated once per statement, not once per row.
do $$
declare
    t text;
begin
    foreach t in array array[
        'user_synced_rows', 'user_devices', 'user_installed_library', 'user_devotional_state', 'user_topic_scans',
        'user_topic_scan_items', 'user_ai_conversations', 'user_profiles', 'user_passages', 'user_topics', 'user_notes',
        'user_markups', 'user_references', 'user_passage_topics', 'user_verse_notes', 'user_verse_note_appearances'
    ] loop
        execute format('alter table public.%I enable row level security', t);
        execute format('revoke all on table public.%I from anon', t);
        execute format('grant select, insert, update, delete on table public.%I to authenticated', t);
        execute format('create policy %I on public.%I for select to authenticated using ((select auth.uid()) = user_id)',
            t || '_select_own', t);
        execute format('create policy %I on public.%I for insert to authenticated with check ((select auth.uid()) = user_id)',
            t || '_insert_own', t);
        execute format('create policy %I on public.%I for update to authenticated using ((select auth.uid()) = user_id) '
            'with check ((select auth.uid()) = user_id)', t || '_update_own', t);
        execute format('create policy %I on public.%I for delete to authenticated using ((select auth.uid()) = user_id)',
            t || '_delete_own', t);
        execute format('create trigger %I before insert or update on public.%I for each row '
            'execute function internal.refuse_large_row()', t || '_row_size', t);
    end loop;
end
$$;

-- Every account has its profile row from the start, named from the sign-up's metadata
-- ("display_name", else "full_name", else "name"), as the app reads it back.
create function internal.make_user_profile() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
begin
    insert into public.user_profiles (user_id, display_name)
    values (new.id, coalesce(new.raw_user_meta_data ->> 'display_name', new.raw_user_meta_data ->> 'full_name',
        new.raw_user_meta_data ->> 'name'))
    on conflict (user_id) do nothing;
    return new;
end
$$;
revoke all on function internal.make_user_profile() from public;

create trigger user_profile_on_sign_up
after insert on auth.users
for each row execute function internal.make_user_profile();
