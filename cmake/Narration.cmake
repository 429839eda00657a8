# Narration for the local backend that `make run` starts beside the app, spoken by
# espeak-ng: KJV John 3 verse by verse, joined into one MP3 with its verse timing
# document, in the emulator's "bible-audio" bucket, and the catalogue row that points at
# it ({{EMU_BASE_URL}}, which the emulator replaces with its address when it loads the
# row); and the Nicene Creed section by section, one MP3 each, in the "confession-audio"
# bucket, with its catalogue row carrying the files' total size. Only when the speech and
# audio tools are installed (scripts/setup.sh installs them); otherwise the confession
# narration's manifest says it was skipped.

find_program(VELLUMAR_ESPEAK espeak-ng)
find_program(VELLUMAR_SOX sox)
find_program(VELLUMAR_SOXI soxi)
find_program(VELLUMAR_LAME lame)
find_package(Python3 COMPONENTS Interpreter)
set(VELLUMAR_CONFESSION_NARRATION_MANIFEST ${VELLUMAR_GENERATED_ASSET_ROOT}/narration/confession-audio-manifest.json)
if(NOT VELLUMAR_ESPEAK OR NOT VELLUMAR_SOX OR NOT VELLUMAR_SOXI OR NOT VELLUMAR_LAME OR NOT Python3_Interpreter_FOUND)
  message(WARNING "espeak-ng, sox or lame missing (run scripts/setup.sh): the local backend serves no narration")
  file(WRITE ${VELLUMAR_CONFESSION_NARRATION_MANIFEST} "{\"skipped\": \"espeak-ng, sox or lame missing (scripts/setup.sh installs them)\"}\n")
  return()
endif()

set(VELLUMAR_NARRATION_EDITION kjv-espeak)
set(VELLUMAR_NARRATION_DIR ${VELLUMAR_GENERATED_ASSET_ROOT}/packs/bible-audio/${VELLUMAR_NARRATION_EDITION})
set(VELLUMAR_NARRATION_SEED ${VELLUMAR_GENERATED_ASSET_ROOT}/seed/bible_audio_narration.json)
set(VELLUMAR_NARRATION_SCRIPT ${CMAKE_SOURCE_DIR}/tools/narration/make_narration.py)
# The journal's canned sermon replies speak the same chapter with its timing.
set(VELLUMAR_JOURNAL_INGEST_SEED ${VELLUMAR_GENERATED_ASSET_ROOT}/seed/journal_ingest_canned.json)

add_custom_command(
  OUTPUT ${VELLUMAR_NARRATION_DIR}/john/3.mp3 ${VELLUMAR_NARRATION_DIR}/john/3.timing.json ${VELLUMAR_NARRATION_SEED}
    ${VELLUMAR_JOURNAL_INGEST_SEED}
  COMMAND ${Python3_EXECUTABLE} ${VELLUMAR_NARRATION_SCRIPT}
    --book-json ${VELLUMAR_GENERATED_ASSET_ROOT}/assets/bible/translations/kjv/books/john.json
    --translation kjv --book john --chapter 3
    --out ${VELLUMAR_NARRATION_DIR}
    --seed ${VELLUMAR_NARRATION_SEED}
    --edition ${VELLUMAR_NARRATION_EDITION}
    --base-url {{EMU_BASE_URL}}/storage/v1/object/public/bible-audio
    --ingest-seed ${VELLUMAR_JOURNAL_INGEST_SEED}
    --tagged-text ${VELLUMAR_GENERATED_ASSET_ROOT}/assets/tagged_text/TAGNT_john.json
  DEPENDS ${VELLUMAR_NARRATION_SCRIPT} vellumar_assets
  COMMENT "Narrating KJV John 3 for the local backend"
  VERBATIM
)
add_custom_target(vellumar_narration DEPENDS ${VELLUMAR_NARRATION_SEED})
add_dependencies(vellumar vellumar_narration)

# The Nicene Creed's sections, from the generated document; its seed file loads after the
# confession catalogue's and replaces the document's row with one that carries the size.
set(VELLUMAR_CONFESSION_NARRATION_DIR ${VELLUMAR_GENERATED_ASSET_ROOT}/packs/confession-audio)
set(VELLUMAR_CONFESSION_NARRATION_SEED ${VELLUMAR_GENERATED_ASSET_ROOT}/seed/confessions_narration.json)
set(VELLUMAR_CONFESSION_NARRATION_SCRIPT ${CMAKE_SOURCE_DIR}/tools/narration/make_confession_narration.py)
add_custom_command(
  OUTPUT ${VELLUMAR_CONFESSION_NARRATION_MANIFEST}
  COMMAND ${Python3_EXECUTABLE} ${VELLUMAR_CONFESSION_NARRATION_SCRIPT}
    --document ${VELLUMAR_GENERATED_ASSET_ROOT}/assets/confessions/nicene_creed.json
    --catalog-seed ${VELLUMAR_GENERATED_ASSET_ROOT}/seed/confessions.json
    --out ${VELLUMAR_CONFESSION_NARRATION_DIR}
    --seed ${VELLUMAR_CONFESSION_NARRATION_SEED}
    --manifest ${VELLUMAR_CONFESSION_NARRATION_MANIFEST}
  DEPENDS ${VELLUMAR_CONFESSION_NARRATION_SCRIPT} ${VELLUMAR_CONFESSION_MANIFEST} vellumar_assets
  COMMENT "Narrating the Nicene Creed for the local backend"
  VERBATIM
)
add_custom_target(vellumar_confession_narration DEPENDS ${VELLUMAR_CONFESSION_NARRATION_MANIFEST})
add_dependencies(vellumar vellumar_confession_narration)
