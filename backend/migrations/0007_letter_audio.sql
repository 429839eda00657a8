-- The letters' narration clips, one folder per letter body. Public like the other
-- download buckets: the app reads the clips by address, without a token, and no policy
-- lets the API's roles write to it.

insert into storage.buckets (id, name, public)
values ('letter-audio', 'letter-audio', true)
on conflict (id) do update set public = excluded.public;
