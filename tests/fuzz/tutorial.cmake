# Corpus replay of the tutorial progress file's reader.
lobby_add_fuzz_replay(NAME fuzz_tutorial_progress SOURCE FuzzTutorialProgress.cpp CORPUS tutorial_progress
  LIBS lobby_tutprogress LABELS tutorial fuzz ENGINE)
