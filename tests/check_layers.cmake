cmake_minimum_required(VERSION 3.25)
# Each folder may include headers of the folders listed for it, nothing else. The report writers
# (reports/) know no screen; what brings a report to the screen or the printer is reportviews/.
set(allowed_terminal    terminal)
set(allowed_tui         terminal tui)
set(allowed_model       model)
set(allowed_schedule    model schedule)
set(allowed_leaguefile  model leaguefile)
set(allowed_reports     model leaguefile reports)
set(allowed_reportviews terminal tui model leaguefile reports reportviews)
set(allowed_exchange    terminal model leaguefile reports exchange)
set(allowed_editing     terminal tui model schedule leaguefile reports reportviews editing)
set(allowed_app  terminal tui model schedule leaguefile reports reportviews exchange editing app)
set(layers terminal tui model schedule leaguefile reports reportviews exchange editing app)

# The command-line actions run without a screen: these files of app/ include nothing of the
# framework, the report views or the editing dialogs, and of app/ only each other (the league
# lookup is shared with File > Open).
set(batch_files batch batch_internal checkedoutput commandline generatebatch leaguelookup reschedulebatch)
set(allowed_batch terminal model schedule leaguefile reports exchange app)

# The league's texts are in code page 437 and its rules file in UTF-8: leaguefile/ may take the
# code page's table from terminal/, nothing else of it.
set(leaguefile_terminal_headers codepage437)

set(violations "")
foreach(folder IN LISTS layers)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    set(allowed ${allowed_${folder}})
    get_filename_component(stem "${source}" NAME_WE)
    set(commandLine FALSE)
    if(folder STREQUAL "app" AND stem IN_LIST batch_files)
      set(allowed ${allowed_batch})
      set(commandLine TRUE)
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"/]*)/.*$" "\\1" target "${line}")
      string(REGEX REPLACE "^[^\"]*\"[^\"/]*/([^\"/.]*)[^\"]*\".*$" "\\1" header "${line}")
      set(against FALSE)
      if(folder STREQUAL "leaguefile" AND target STREQUAL "terminal"
         AND header IN_LIST leaguefile_terminal_headers)
        set(against FALSE)
      elseif(target IN_LIST layers AND NOT target IN_LIST allowed)
        set(against TRUE)
      elseif(commandLine AND target STREQUAL "app" AND NOT header IN_LIST batch_files)
        set(against TRUE)
      endif()
      if(against)
        file(RELATIVE_PATH rel "${ROOT}" "${source}")
        list(APPEND violations "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Includes against the layering:\n${text}")
endif()
