-- What the earlier migrations left open, closed for a project that applied them already
-- as for a new one:
--
-- * The API's roles held TRUNCATE, TRIGGER and REFERENCES on the users' own tables (the
--   grants a project gives every new table). TRUNCATE ignores row-level security, and a
--   trigger sees every user's writes, so they go, from the tables there are and from
--   those to come.
-- * A device is registered per account: two accounts signed in on one machine in turn
--   each keep their own row of it, so the second is never refused as "another user's".
-- * Telemetry is kept per device, day and reporter: a signed-in report writes only the
--   caller's own record of the day, a signed-out one only the record that names nobody,
--   so no report changes whose record it is; an account's records go with it. Every
--   argument is held to what the app sends, and a larger call is refused as a row over
--   the size limit is (error class 54, which the API answers with 413).
-- * The owner of a journal recording may delete it.

do $$
declare
    t text;
begin
    foreach t in array array[
        'user_synced_rows', 'user_devices', 'user_installed_library', 'user_devotional_state', 'user_topic_scans',
        'user_topic_scan_items', 'user_ai_conversations', 'user_profiles', 'user_passages', 'user_topics', 'user_notes',
        'user_markups', 'user_references', 'user_passage_topics', 'user_verse_notes', 'user_verse_note_appearances',
        'user_journal_entries'
    ] loop
        execute format('revoke truncate, references, trigger on table public.%I from anon, authenticated', t);
    end loop;
end
$$;
alter default privileges in schema public revoke truncate, references, trigger on tables from anon, authenticated;

-- One row per account and device. The key leads with the user, as every other user
-- table's does; the index on the device serves the telemetry check below.
alter table public.user_devices drop constraint user_devices_pkey;
alter table public.user_devices add primary key (user_id, id);
drop index if exists public.user_devices_user_id;
create index user_devices_id on public.user_devices (id);

-- Each day record is the reporter's own: (device, day, user), the signed-out one with no
-- user; the onboarding run is one per device and reporter.
do $$
declare
    t text;
begin
    foreach t in array array[
        'feature_activity_days', 'bible_activity_days', 'devotional_activity_days', 'paths_activity_days',
        'insights_activity_days', 'theme_activity_days'
    ] loop
        execute format('alter table internal.%I drop constraint %I', t, t || '_pkey');
        execute format('alter table internal.%I add constraint %I unique nulls not distinct (device_id, day, user_id)',
            t, t || '_report');
        execute format('alter table internal.%I drop constraint %I', t, t || '_user_id_fkey');
        execute format('alter table internal.%I add constraint %I foreign key (user_id) references auth.users (id) '
            'on delete cascade', t, t || '_user_id_fkey');
    end loop;
end
$$;
alter table internal.onboarding_progress drop constraint onboarding_progress_pkey;
alter table internal.onboarding_progress add constraint onboarding_progress_report unique nulls not distinct (device_id, user_id);
alter table internal.onboarding_progress drop constraint onboarding_progress_user_id_fkey;
alter table internal.onboarding_progress add constraint onboarding_progress_user_id_fkey foreign key (user_id)
    references auth.users (id) on delete cascade;

-- Who may report for a device: only the API's roles; a signed-in caller only for a device
-- that is theirs or nobody's, a signed-out one (whose record names nobody) for any.
create or replace function internal.check_telemetry_caller(p_device_id text) returns void
language plpgsql
stable
security definer
set search_path = ''
as $$
begin
    if coalesce(auth.role(), '') not in ('anon', 'authenticated', 'service_role') then
        raise exception 'telemetry is recorded only for the app''s requests' using errcode = '42501';
    end if;
    if auth.role() = 'authenticated' and auth.uid() is null then
        raise exception 'a signed-in report names its user' using errcode = '42501';
    end if;
    if p_device_id is null or length(p_device_id) = 0 then
        raise exception 'p_device_id must name the device' using errcode = '22023';
    end if;
    if length(p_device_id) > 200 then
        raise exception 'p_device_id is % characters, over the limit of 200', length(p_device_id) using errcode = '54000';
    end if;
    if auth.uid() is not null
        and exists (select from public.user_devices d where d.id = p_device_id)
        and not exists (select from public.user_devices d where d.id = p_device_id and d.user_id = auth.uid()) then
        raise exception 'device % is registered to another user', p_device_id using errcode = '42501';
    end if;
end
$$;
revoke all on function internal.check_telemetry_caller(text) from public;

-- The app's texts (platform, theme, step and status names, an auth error's kind) are
-- short names.
create function internal.check_telemetry_texts(p_texts text[]) returns void
language plpgsql
immutable
set search_path = ''
as $$
declare
    v text;
begin
    foreach v in array p_texts loop
        if length(v) > 200 then
            raise exception 'a text of % characters, over the limit of 200', length(v) using errcode = '54000';
        end if;
    end loop;
end
$$;
revoke all on function internal.check_telemetry_texts(text[]) from public;

-- The app's count maps: an object of numbers by short keys (screens, steps, sections,
-- books, themes), never more keys than its screens and books.
create function internal.check_telemetry_counts(p_counts jsonb[]) returns void
language plpgsql
immutable
set search_path = ''
as $$
declare
    v jsonb;
begin
    foreach v in array p_counts loop
        continue when v is null;
        if jsonb_typeof(v) <> 'object' then
            raise exception 'a count map must be an object' using errcode = '22023';
        end if;
        if (select count(*) from jsonb_object_keys(v)) > 200 then
            raise exception 'a count map of % keys, over the limit of 200', (select count(*) from jsonb_object_keys(v))
                using errcode = '54000';
        end if;
        if exists (select from jsonb_object_keys(v) k where length(k) > 100) then
            raise exception 'a count map key over the limit of 100 characters' using errcode = '54000';
        end if;
        if exists (select from jsonb_each(v) e where jsonb_typeof(e.value) <> 'number') then
            raise exception 'a count map holds numbers only' using errcode = '22023';
        end if;
    end loop;
end
$$;
revoke all on function internal.check_telemetry_counts(jsonb[]) from public;

create or replace function public.record_feature_activity(
    p_device_id text,
    p_day date,
    p_platform text,
    p_screen_opens jsonb default null,
    p_screen_ms jsonb default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform]);
    perform internal.check_telemetry_counts(array[p_screen_opens, p_screen_ms]);
    insert into internal.feature_activity_days as t (device_id, day, platform, screen_opens, screen_ms, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_screen_opens, p_screen_ms, auth.uid(), now())
    on conflict (device_id, day, user_id) do update
        set platform = excluded.platform,
            screen_opens = excluded.screen_opens,
            screen_ms = excluded.screen_ms,
            updated_at = excluded.updated_at;
end
$$;

create or replace function public.record_bible_activity(
    p_device_id text,
    p_day date,
    p_platform text,
    p_opens bigint,
    p_sheet_opens jsonb default null,
    p_panel_opens jsonb default null,
    p_panel_ms jsonb default null,
    p_actions jsonb default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform]);
    perform internal.check_telemetry_counts(array[p_sheet_opens, p_panel_opens, p_panel_ms, p_actions]);
    insert into internal.bible_activity_days as t (device_id, day, platform, opens, sheet_opens, panel_opens, panel_ms, actions, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_sheet_opens, p_panel_opens, p_panel_ms, p_actions, auth.uid(), now())
    on conflict (device_id, day, user_id) do update
        set platform = excluded.platform,
            opens = excluded.opens,
            sheet_opens = excluded.sheet_opens,
            panel_opens = excluded.panel_opens,
            panel_ms = excluded.panel_ms,
            actions = excluded.actions,
            updated_at = excluded.updated_at;
end
$$;

create or replace function public.record_devotional_activity(
    p_device_id text,
    p_day date,
    p_platform text,
    p_opens bigint,
    p_sessions_started bigint,
    p_sessions_completed bigint,
    p_quiz_right bigint,
    p_quiz_wrong bigint,
    p_max_level bigint,
    p_streak bigint,
    p_banked boolean,
    p_steps_done bigint,
    p_plan_chapters bigint,
    p_plan_books bigint,
    p_step_opens jsonb default null,
    p_step_done jsonb default null,
    p_step_ms jsonb default null,
    p_reading_mode text default null,
    p_depth text default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform, p_reading_mode, p_depth]);
    perform internal.check_telemetry_counts(array[p_step_opens, p_step_done, p_step_ms]);
    insert into internal.devotional_activity_days as t (device_id, day, platform, opens, sessions_started, sessions_completed, quiz_right, quiz_wrong, max_level, streak, banked, steps_done, plan_chapters, plan_books, step_opens, step_done, step_ms, reading_mode, depth, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_sessions_started, p_sessions_completed, p_quiz_right, p_quiz_wrong, p_max_level, p_streak, p_banked, p_steps_done, p_plan_chapters, p_plan_books, p_step_opens, p_step_done, p_step_ms, p_reading_mode, p_depth, auth.uid(), now())
    on conflict (device_id, day, user_id) do update
        set platform = excluded.platform,
            opens = excluded.opens,
            sessions_started = excluded.sessions_started,
            sessions_completed = excluded.sessions_completed,
            quiz_right = excluded.quiz_right,
            quiz_wrong = excluded.quiz_wrong,
            max_level = excluded.max_level,
            streak = excluded.streak,
            banked = excluded.banked,
            steps_done = excluded.steps_done,
            plan_chapters = excluded.plan_chapters,
            plan_books = excluded.plan_books,
            step_opens = excluded.step_opens,
            step_done = excluded.step_done,
            step_ms = excluded.step_ms,
            reading_mode = excluded.reading_mode,
            depth = excluded.depth,
            updated_at = excluded.updated_at;
end
$$;

create or replace function public.record_paths_activity(
    p_device_id text,
    p_day date,
    p_platform text,
    p_opens bigint,
    p_paths_started bigint,
    p_paths_completed bigint,
    p_trivia_started bigint,
    p_trivia_completed bigint,
    p_trivia_chapters bigint,
    p_paths_done bigint,
    p_chapters_done bigint,
    p_books_done bigint,
    p_best_medium_run bigint,
    p_best_hard_run bigint,
    p_banked boolean,
    p_mode_opens jsonb default null,
    p_mode_ms jsonb default null,
    p_path_answers jsonb default null,
    p_path_right jsonb default null,
    p_trivia_answers jsonb default null,
    p_trivia_right jsonb default null,
    p_trivia_scopes jsonb default null,
    p_trivia_levels jsonb default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform]);
    perform internal.check_telemetry_counts(array[p_mode_opens, p_mode_ms, p_path_answers, p_path_right, p_trivia_answers,
        p_trivia_right, p_trivia_scopes, p_trivia_levels]);
    insert into internal.paths_activity_days as t (device_id, day, platform, opens, paths_started, paths_completed, trivia_started, trivia_completed, trivia_chapters, paths_done, chapters_done, books_done, best_medium_run, best_hard_run, banked, mode_opens, mode_ms, path_answers, path_right, trivia_answers, trivia_right, trivia_scopes, trivia_levels, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_paths_started, p_paths_completed, p_trivia_started, p_trivia_completed, p_trivia_chapters, p_paths_done, p_chapters_done, p_books_done, p_best_medium_run, p_best_hard_run, p_banked, p_mode_opens, p_mode_ms, p_path_answers, p_path_right, p_trivia_answers, p_trivia_right, p_trivia_scopes, p_trivia_levels, auth.uid(), now())
    on conflict (device_id, day, user_id) do update
        set platform = excluded.platform,
            opens = excluded.opens,
            paths_started = excluded.paths_started,
            paths_completed = excluded.paths_completed,
            trivia_started = excluded.trivia_started,
            trivia_completed = excluded.trivia_completed,
            trivia_chapters = excluded.trivia_chapters,
            paths_done = excluded.paths_done,
            chapters_done = excluded.chapters_done,
            books_done = excluded.books_done,
            best_medium_run = excluded.best_medium_run,
            best_hard_run = excluded.best_hard_run,
            banked = excluded.banked,
            mode_opens = excluded.mode_opens,
            mode_ms = excluded.mode_ms,
            path_answers = excluded.path_answers,
            path_right = excluded.path_right,
            trivia_answers = excluded.trivia_answers,
            trivia_right = excluded.trivia_right,
            trivia_scopes = excluded.trivia_scopes,
            trivia_levels = excluded.trivia_levels,
            updated_at = excluded.updated_at;
end
$$;

create or replace function public.record_insights_activity(
    p_device_id text,
    p_day date,
    p_platform text,
    p_opens bigint,
    p_scope_opens jsonb default null,
    p_books jsonb default null,
    p_section_views jsonb default null,
    p_section_ms jsonb default null,
    p_section_touches jsonb default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform]);
    perform internal.check_telemetry_counts(array[p_scope_opens, p_books, p_section_views, p_section_ms, p_section_touches]);
    insert into internal.insights_activity_days as t (device_id, day, platform, opens, scope_opens, books, section_views, section_ms, section_touches, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_scope_opens, p_books, p_section_views, p_section_ms, p_section_touches, auth.uid(), now())
    on conflict (device_id, day, user_id) do update
        set platform = excluded.platform,
            opens = excluded.opens,
            scope_opens = excluded.scope_opens,
            books = excluded.books,
            section_views = excluded.section_views,
            section_ms = excluded.section_ms,
            section_touches = excluded.section_touches,
            updated_at = excluded.updated_at;
end
$$;

create or replace function public.record_theme_activity(
    p_device_id text,
    p_day date,
    p_platform text,
    p_theme text default null,
    p_theme_chosen boolean default null,
    p_picks jsonb default null,
    p_sources jsonb default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform, p_theme]);
    perform internal.check_telemetry_counts(array[p_picks, p_sources]);
    insert into internal.theme_activity_days as t (device_id, day, platform, theme, theme_chosen, picks, sources, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_theme, p_theme_chosen, p_picks, p_sources, auth.uid(), now())
    on conflict (device_id, day, user_id) do update
        set platform = excluded.platform,
            theme = excluded.theme,
            theme_chosen = excluded.theme_chosen,
            picks = excluded.picks,
            sources = excluded.sources,
            updated_at = excluded.updated_at;
end
$$;

create or replace function public.record_onboarding_progress(
    p_device_id text,
    p_platform text,
    p_slide text,
    p_slide_index bigint,
    p_step text,
    p_status text,
    p_restart boolean,
    p_skipped_tour boolean,
    p_auth_stage text default null,
    p_auth_provider text default null,
    p_auth_error text default null,
    p_slide_ms jsonb default null
) returns void
language plpgsql
security definer
set search_path = ''
as $$
begin
    perform internal.check_telemetry_caller(p_device_id);
    perform internal.check_telemetry_texts(array[p_platform, p_slide, p_step, p_status, p_auth_stage, p_auth_provider, p_auth_error]);
    perform internal.check_telemetry_counts(array[p_slide_ms]);
    insert into internal.onboarding_progress as t (device_id, platform, slide, slide_index, step, status, restart, skipped_tour, auth_stage, auth_provider, auth_error, slide_ms, user_id, updated_at)
    values (p_device_id, p_platform, p_slide, p_slide_index, p_step, p_status, p_restart, p_skipped_tour, p_auth_stage, p_auth_provider, p_auth_error, p_slide_ms, auth.uid(), now())
    on conflict (device_id, user_id) do update
        set platform = excluded.platform,
            slide = excluded.slide,
            slide_index = excluded.slide_index,
            step = excluded.step,
            status = excluded.status,
            restart = excluded.restart,
            skipped_tour = excluded.skipped_tour,
            auth_stage = excluded.auth_stage,
            auth_provider = excluded.auth_provider,
            auth_error = excluded.auth_error,
            slide_ms = excluded.slide_ms,
            updated_at = excluded.updated_at;
end
$$;

-- A deleted journal entry takes its recording with it: its owner may remove the object.
create policy journal_audio_delete_own on storage.objects for delete to authenticated
    using (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid())::text);
