# Writes "option.cfg" for one install folder: the help address in it is the
# file address of that folder's "help.html". Used when the build tree is
# configured and when the program is installed, each for its own folder.

# The file address of an absolute path: every byte but letters, digits and
# "/-._~" written as %XX.
function(quillbox_file_address path result)
  set(address "file://")
  string(LENGTH "${path}" length)
  math(EXPR last "${length} - 1")
  foreach(index RANGE 0 ${last})
    string(SUBSTRING "${path}" ${index} 1 byte)
    if(byte MATCHES "^[A-Za-z0-9/._~-]$")
      string(APPEND address "${byte}")
    else()
      string(HEX "${byte}" hex)
      string(TOUPPER "${hex}" hex)
      string(APPEND address "%${hex}")
    endif()
  endforeach()
  set(${result} "${address}" PARENT_SCOPE)
endfunction()

# Writes `output` from the template `template` for the install folder `folder`.
function(quillbox_write_option_file template output folder)
  get_filename_component(folder "${folder}" ABSOLUTE)
  quillbox_file_address("${folder}/help.html" HELP_ADDRESS)
  configure_file("${template}" "${output}" @ONLY)
endfunction()
