-- The user's journal, one row per entry. A deleted entry stays as a row with deleted_at
-- set, so that every device of the user learns of the deletion. Transcripts are written
-- only by single-entry pushes and read only when an entry is opened; the bulk reads and
-- writes leave them out. Drawings never reach the table.
--
-- The same access as every user table: a signed-in user reads, writes and deletes only
-- rows that name them, and a row over 1 MB is refused.

create table public.user_journal_entries (
    user_id uuid not null references auth.users (id) on delete cascade,
    id text not null,
    kind text,
    title text,
    subtitle text,
    label text,
    content text,
    source_url text,
    passage_id text,
    pinned boolean,
    locked boolean,
    status text,
    refs text,
    quiz text,
    duration_ms bigint,
    moderation_reason text,
    transcript text,
    timed_transcript text,
    created_at timestamptz,
    updated_at timestamptz,
    deleted_at timestamptz,
    primary key (user_id, id)
);

alter table public.user_journal_entries enable row level security;
revoke all on table public.user_journal_entries from anon;
grant select, insert, update, delete on table public.user_journal_entries to authenticated;
create policy user_journal_entries_select_own on public.user_journal_entries for select to authenticated
    using ((select auth.uid()) = user_id);
create policy user_journal_entries_insert_own on public.user_journal_entries for insert to authenticated
    with check ((select auth.uid()) = user_id);
create policy user_journal_entries_update_own on public.user_journal_entries for update to authenticated
    using ((select auth.uid()) = user_id) with check ((select auth.uid()) = user_id);
create policy user_journal_entries_delete_own on public.user_journal_entries for delete to authenticated
    using ((select auth.uid()) = user_id);
create trigger user_journal_entries_row_size before insert or update on public.user_journal_entries for each row
    execute function internal.refuse_large_row();
