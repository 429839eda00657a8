-- The journal's recordings and uploaded sermons: a private bucket, read only through
-- signed links. A signed-in user writes, replaces, reads and signs only objects below a
-- folder named by their own id ("<user id>/<entry id>.m4a"); nobody else reaches them.

insert into storage.buckets (id, name, public)
values ('journal-audio', 'journal-audio', false)
on conflict (id) do update set public = excluded.public;

create policy journal_audio_insert_own on storage.objects for insert to authenticated
    with check (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid())::text);

create policy journal_audio_update_own on storage.objects for update to authenticated
    using (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid())::text)
    with check (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid())::text);

create policy journal_audio_select_own on storage.objects for select to authenticated
    using (bucket_id = 'journal-audio' and (storage.foldername(name))[1] = (select auth.uid())::text);
