# cmake -DIN=file -DOUT=file -P crlf.cmake: copies IN to OUT with CRLF line
# ends (whatever IN has), byte for byte otherwise.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${OUT}" "${text}")
