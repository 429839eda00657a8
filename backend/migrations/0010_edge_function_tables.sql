-- What the project's edge functions keep beside the telemetry, in the internal schema the
-- API never serves (only the functions' own connection reads and writes it):
--
-- - internal.admins: the accounts the "admin-billing" function answers. Nobody is an admin
--   until the project's owner adds one:
--     insert into internal.admins (user_id) select id from auth.users where email = 'owner@example.org';
-- - internal.ai_requests: one row per "ai-generate" request served (its kind, the caller and
--   the status of the answer), which the dashboard counts.
-- - internal.onboarding_reports: every report of the onboarding procedure as it arrived.
--   internal.onboarding_progress keeps only a device's latest, and the funnel needs the
--   whole run (when it began, and where a restart began a new one).
--
-- Numbered 0010 so that the app's own tables (0000 to 0009) keep their numbers.

create table internal.admins (
    user_id uuid primary key references auth.users (id) on delete cascade,
    note text,
    added_at timestamptz not null default now()
);
alter table internal.admins enable row level security;

create table internal.ai_requests (
    id bigint generated always as identity primary key,
    kind text not null,
    user_id uuid references auth.users (id) on delete set null,
    status integer not null,
    at timestamptz not null default now()
);
create index ai_requests_at on internal.ai_requests (at);
alter table internal.ai_requests enable row level security;

create table internal.onboarding_reports (
    id bigint generated always as identity primary key,
    device_id text not null,
    report jsonb not null,
    user_id uuid references auth.users (id) on delete set null,
    at timestamptz not null default now()
);
create index onboarding_reports_at on internal.onboarding_reports (at);
alter table internal.onboarding_reports enable row level security;

-- The report as the procedure stored it, without whom and when, which have their columns.
create function internal.keep_onboarding_report() returns trigger
language plpgsql
security definer
set search_path = ''
as $$
begin
    insert into internal.onboarding_reports (device_id, report, user_id, at)
    values (new.device_id, to_jsonb(new) - 'user_id' - 'updated_at', new.user_id, new.updated_at);
    return new;
end
$$;
revoke all on function internal.keep_onboarding_report() from public;

create trigger onboarding_progress_kept
after insert or update on internal.onboarding_progress
for each row execute function internal.keep_onboarding_report();

revoke all on internal.admins, internal.ai_requests, internal.onboarding_reports from public, anon, authenticated;
