-- Applied only by the project's own tests, to a bare PostgreSQL: the little of a Supabase
-- project that the other migrations lean on. A Supabase project has all of it already
-- (its auth service owns the auth schema), so this file is never applied there.
--
-- What it gives: the API's roles (anon, authenticated, service_role), the auth schema
-- with its users table and auth.uid(), auth.role() and auth.jwt(), which read the
-- verified token's claims from the setting request.jwt.claims as the API gateway sets it
-- per request, the storage schema's buckets and objects tables with storage.foldername(),
-- and the default grants a Supabase
-- project gives the API roles on what the public schema holds (so that row-level security,
-- not a missing grant, is what the tests find keeping rows apart).

do $$
begin
    if not exists (select from pg_roles where rolname = 'anon') then
        create role anon nologin noinherit;
    end if;
    if not exists (select from pg_roles where rolname = 'authenticated') then
        create role authenticated nologin noinherit;
    end if;
    if not exists (select from pg_roles where rolname = 'service_role') then
        create role service_role nologin noinherit bypassrls;
    end if;
end
$$;

create schema auth;
grant usage on schema auth to anon, authenticated, service_role;

create table auth.users (
    id uuid primary key,
    email text,
    raw_user_meta_data jsonb not null default '{}'::jsonb,
    created_at timestamptz not null default now()
);

-- The claims of the request's token; an empty object outside a request.
create function auth.jwt() returns jsonb
language sql stable
as $$
    select coalesce(nullif(current_setting('request.jwt.claims', true), '')::jsonb, '{}'::jsonb)
$$;

-- The signed-in user of the request, null for a request with the publishable key only.
create function auth.uid() returns uuid
language sql stable
as $$
    select nullif(auth.jwt() ->> 'sub', '')::uuid
$$;

-- "anon", "authenticated" or "service_role", as the token says; null outside a request.
create function auth.role() returns text
language sql stable
as $$
    select nullif(auth.jwt() ->> 'role', '')
$$;

grant execute on function auth.jwt(), auth.uid(), auth.role() to anon, authenticated, service_role;

create schema storage;
grant usage on schema storage to anon, authenticated, service_role;

create table storage.buckets (
    id text primary key,
    name text not null unique,
    public boolean not null default false,
    created_at timestamptz not null default now()
);
-- As a project's: the API's roles may read the list of buckets, but no policy shows them
-- any, so a bucket list asked with the publishable key or a user's token is empty.
alter table storage.buckets enable row level security;
grant select on storage.buckets to anon, authenticated, service_role;

create table storage.objects (
    id uuid primary key default gen_random_uuid(),
    bucket_id text references storage.buckets (id),
    name text,
    owner uuid,
    metadata jsonb,
    created_at timestamptz not null default now(),
    updated_at timestamptz not null default now(),
    unique (bucket_id, name)
);
alter table storage.objects enable row level security;
grant select, insert, update, delete on storage.objects to anon, authenticated, service_role;

-- The folders of an object's name, without the file: 'a/b/c.m4a' gives {a,b}.
create function storage.foldername(name text) returns text[]
language sql immutable
as $$
    select (string_to_array(name, '/'))[1:array_length(string_to_array(name, '/'), 1) - 1];
$$;
grant execute on function storage.foldername(text) to anon, authenticated, service_role;

grant usage on schema public to anon, authenticated, service_role;
alter default privileges in schema public grant all on tables to anon, authenticated, service_role;
alter default privileges in schema public grant all on sequences to anon, authenticated, service_role;
alter default privileges in schema public grant execute on functions to anon, authenticated, service_role;
