# Puts a JPEG file into a layout as the picture data of the classic form text: a length
# byte, the class name "TJPEGImage", a 4-byte little-endian byte count, then the file.
# cmake -DLAYOUT=in -DPICTURE=jpg -DOUTPUT=out -P EmbedPicture.cmake
file(READ "${LAYOUT}" layout)
file(READ "${PICTURE}" picture HEX)
file(SIZE "${PICTURE}" size)

function(hex_byte value out)
  math(EXPR byte "${value} & 255" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${byte}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  if(length EQUAL 1)
    set(digits "0${digits}")
  endif()
  set(${out} "${digits}" PARENT_SCOPE)
endfunction()

set(count "")
foreach(shift 0 8 16 24)
  math(EXPR part "${size} >> ${shift}")
  hex_byte(${part} digits)
  string(APPEND count "${digits}")
endforeach()

string(HEX "TJPEGImage" name)
string(TOUPPER "0A${name}${count}${picture}" data)
string(REGEX REPLACE "([0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F])"
       "\\1\n      " data "${data}")
string(REPLACE "@BOARD_PICTURE@" "${data}" layout "${layout}")
file(WRITE "${OUTPUT}.tmp" "${layout}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
