-- The storage buckets the app downloads from. All of them are public: their objects are
-- read by address, without a token. No policy on storage.objects lets the API's roles
-- upload, replace or remove an object; the project's owner loads them (the files the asset
-- generator writes below build/generated-assets/packs/<bucket>/).

insert into storage.buckets (id, name, public)
values
    ('bibles', 'bibles', true),
    ('desktop-builds', 'desktop-builds', true),
    ('bible-audio', 'bible-audio', true),
    ('commentaries', 'commentaries', true),
    ('confessions', 'confessions', true),
    ('confession-audio', 'confession-audio', true),
    ('hymns', 'hymns', true),
    ('hymnals', 'hymnals', true),
    ('letters', 'letters', true),
    ('samples', 'samples', true),
    ('asset-packs', 'asset-packs', true)
on conflict (id) do update set public = excluded.public;
