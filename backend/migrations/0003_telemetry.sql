-- Usage telemetry: each reporter of the app sends its whole day record (or, for the
-- onboarding, its run's progress) to one remote procedure, which keeps it in an internal
-- table the API never serves. The procedures run as their owner (security definer) with an
-- empty search path, and first check who calls: only the API's roles may report, and a
-- signed-in user may report only for a device that is not registered to another user. A
-- signed-out report (the publishable key only) is kept without a user. A later report of
-- the same device and day replaces the earlier one, as it holds the whole day.

create function internal.check_telemetry_caller(p_device_id text) returns void
language plpgsql
stable
security definer
set search_path = ''
as $$
begin
    if coalesce(auth.role(), '') not in ('anon', 'authenticated', 'service_role') then
        raise exception 'telemetry is recorded only for the app''s requests' using errcode = '42501';
    end if;
    if p_device_id is null or length(p_device_id) = 0 or length(p_device_id) > 200 then
        raise exception 'p_device_id must name the device' using errcode = '22023';
    end if;
    if auth.role() = 'authenticated' and exists (
        select from public.user_devices d where d.id = p_device_id and d.user_id is distinct from auth.uid()
    ) then
        raise exception 'device % is registered to another user', p_device_id using errcode = '42501';
    end if;
end
$$;
revoke all on function internal.check_telemetry_caller(text) from public;

create table internal.feature_activity_days (
    device_id text not null,
    day date not null,
    platform text,
    screen_opens jsonb,
    screen_ms jsonb,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id, day)
);
alter table internal.feature_activity_days enable row level security;

create function public.record_feature_activity(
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
    insert into internal.feature_activity_days as t (device_id, day, platform, screen_opens, screen_ms, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_screen_opens, p_screen_ms, auth.uid(), now())
    on conflict (device_id, day) do update
        set platform = excluded.platform,
            screen_opens = excluded.screen_opens,
            screen_ms = excluded.screen_ms,
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_feature_activity from public;
grant execute on function public.record_feature_activity to anon, authenticated, service_role;

create table internal.bible_activity_days (
    device_id text not null,
    day date not null,
    platform text,
    opens bigint,
    sheet_opens jsonb,
    panel_opens jsonb,
    panel_ms jsonb,
    actions jsonb,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id, day)
);
alter table internal.bible_activity_days enable row level security;

create function public.record_bible_activity(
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
    insert into internal.bible_activity_days as t (device_id, day, platform, opens, sheet_opens, panel_opens, panel_ms, actions, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_sheet_opens, p_panel_opens, p_panel_ms, p_actions, auth.uid(), now())
    on conflict (device_id, day) do update
        set platform = excluded.platform,
            opens = excluded.opens,
            sheet_opens = excluded.sheet_opens,
            panel_opens = excluded.panel_opens,
            panel_ms = excluded.panel_ms,
            actions = excluded.actions,
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_bible_activity from public;
grant execute on function public.record_bible_activity to anon, authenticated, service_role;

create table internal.devotional_activity_days (
    device_id text not null,
    day date not null,
    platform text,
    opens bigint,
    sessions_started bigint,
    sessions_completed bigint,
    quiz_right bigint,
    quiz_wrong bigint,
    max_level bigint,
    streak bigint,
    banked boolean,
    steps_done bigint,
    plan_chapters bigint,
    plan_books bigint,
    step_opens jsonb,
    step_done jsonb,
    step_ms jsonb,
    reading_mode text,
    depth text,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id, day)
);
alter table internal.devotional_activity_days enable row level security;

create function public.record_devotional_activity(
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
    insert into internal.devotional_activity_days as t (device_id, day, platform, opens, sessions_started, sessions_completed, quiz_right, quiz_wrong, max_level, streak, banked, steps_done, plan_chapters, plan_books, step_opens, step_done, step_ms, reading_mode, depth, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_sessions_started, p_sessions_completed, p_quiz_right, p_quiz_wrong, p_max_level, p_streak, p_banked, p_steps_done, p_plan_chapters, p_plan_books, p_step_opens, p_step_done, p_step_ms, p_reading_mode, p_depth, auth.uid(), now())
    on conflict (device_id, day) do update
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
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_devotional_activity from public;
grant execute on function public.record_devotional_activity to anon, authenticated, service_role;

create table internal.paths_activity_days (
    device_id text not null,
    day date not null,
    platform text,
    opens bigint,
    paths_started bigint,
    paths_completed bigint,
    trivia_started bigint,
    trivia_completed bigint,
    trivia_chapters bigint,
    paths_done bigint,
    chapters_done bigint,
    books_done bigint,
    best_medium_run bigint,
    best_hard_run bigint,
    banked boolean,
    mode_opens jsonb,
    mode_ms jsonb,
    path_answers jsonb,
    path_right jsonb,
    trivia_answers jsonb,
    trivia_right jsonb,
    trivia_scopes jsonb,
    trivia_levels jsonb,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id, day)
);
alter table internal.paths_activity_days enable row level security;

create function public.record_paths_activity(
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
    insert into internal.paths_activity_days as t (device_id, day, platform, opens, paths_started, paths_completed, trivia_started, trivia_completed, trivia_chapters, paths_done, chapters_done, books_done, best_medium_run, best_hard_run, banked, mode_opens, mode_ms, path_answers, path_right, trivia_answers, trivia_right, trivia_scopes, trivia_levels, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_paths_started, p_paths_completed, p_trivia_started, p_trivia_completed, p_trivia_chapters, p_paths_done, p_chapters_done, p_books_done, p_best_medium_run, p_best_hard_run, p_banked, p_mode_opens, p_mode_ms, p_path_answers, p_path_right, p_trivia_answers, p_trivia_right, p_trivia_scopes, p_trivia_levels, auth.uid(), now())
    on conflict (device_id, day) do update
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
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_paths_activity from public;
grant execute on function public.record_paths_activity to anon, authenticated, service_role;

create table internal.insights_activity_days (
    device_id text not null,
    day date not null,
    platform text,
    opens bigint,
    scope_opens jsonb,
    books jsonb,
    section_views jsonb,
    section_ms jsonb,
    section_touches jsonb,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id, day)
);
alter table internal.insights_activity_days enable row level security;

create function public.record_insights_activity(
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
    insert into internal.insights_activity_days as t (device_id, day, platform, opens, scope_opens, books, section_views, section_ms, section_touches, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_opens, p_scope_opens, p_books, p_section_views, p_section_ms, p_section_touches, auth.uid(), now())
    on conflict (device_id, day) do update
        set platform = excluded.platform,
            opens = excluded.opens,
            scope_opens = excluded.scope_opens,
            books = excluded.books,
            section_views = excluded.section_views,
            section_ms = excluded.section_ms,
            section_touches = excluded.section_touches,
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_insights_activity from public;
grant execute on function public.record_insights_activity to anon, authenticated, service_role;

create table internal.theme_activity_days (
    device_id text not null,
    day date not null,
    platform text,
    theme text,
    theme_chosen boolean,
    picks jsonb,
    sources jsonb,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id, day)
);
alter table internal.theme_activity_days enable row level security;

create function public.record_theme_activity(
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
    insert into internal.theme_activity_days as t (device_id, day, platform, theme, theme_chosen, picks, sources, user_id, updated_at)
    values (p_device_id, p_day, p_platform, p_theme, p_theme_chosen, p_picks, p_sources, auth.uid(), now())
    on conflict (device_id, day) do update
        set platform = excluded.platform,
            theme = excluded.theme,
            theme_chosen = excluded.theme_chosen,
            picks = excluded.picks,
            sources = excluded.sources,
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_theme_activity from public;
grant execute on function public.record_theme_activity to anon, authenticated, service_role;

create table internal.onboarding_progress (
    device_id text not null,
    platform text,
    slide text,
    slide_index bigint,
    step text,
    status text,
    restart boolean,
    skipped_tour boolean,
    auth_stage text,
    auth_provider text,
    auth_error text,
    slide_ms jsonb,
    user_id uuid references auth.users (id) on delete set null,
    updated_at timestamptz not null default now(),
    primary key (device_id)
);
alter table internal.onboarding_progress enable row level security;

create function public.record_onboarding_progress(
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
    insert into internal.onboarding_progress as t (device_id, platform, slide, slide_index, step, status, restart, skipped_tour, auth_stage, auth_provider, auth_error, slide_ms, user_id, updated_at)
    values (p_device_id, p_platform, p_slide, p_slide_index, p_step, p_status, p_restart, p_skipped_tour, p_auth_stage, p_auth_provider, p_auth_error, p_slide_ms, auth.uid(), now())
    on conflict (device_id) do update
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
            user_id = coalesce(excluded.user_id, t.user_id),
            updated_at = excluded.updated_at;
end
$$;
revoke all on function public.record_onboarding_progress from public;
grant execute on function public.record_onboarding_progress to anon, authenticated, service_role;
