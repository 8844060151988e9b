# cmake -DSOURCE=... -DTARGET=... -P copy_if_missing.cmake
# Puts a shipped file beside the programs unless it is there already: the
# front-end rewrites its settings file and edits the generator ini file, and
# a build must not undo that.
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
