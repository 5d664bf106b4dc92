# Makes the Wine prefix whole before any test starts. Wine creates and updates
# a new prefix in the background of its first start; a test that starts a
# program meanwhile can meet a half-made prefix and fail for nothing. Run as
# the Windows tests' CTest setup fixture:
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -P wine-prefix.cmake

execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE booted)
if(NOT booted EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${booted})")
endif()
# The server ends once every process of the prefix, the background update
# included, has ended: the prefix is then complete.
execute_process(COMMAND "${WINESERVER}" -w RESULT_VARIABLE waited)
if(NOT waited EQUAL 0)
    message(FATAL_ERROR "wineserver -w failed (${waited})")
endif()
message(STATUS "the Wine prefix $ENV{WINEPREFIX} is ready")
