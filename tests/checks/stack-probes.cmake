# ksubgraph_stack_unprobed(<processor> <code> <out>): reads <code>, one
# function as `objdump -d --no-show-raw-insn` shows it, for what stack-clash
# protection does: the stack pointer is lowered by at most one probe
# interval at a time, and memory at the stack pointer is written before it
# is lowered again, so that every new page is touched and no allocation
# leaps over the guard page below the stack. Any write counts, whatever
# instruction makes it (GCC 12's "orq $0x0,(%rsp)", GCC 16's "orb", clang's
# "movq", arm64's "str xzr, [sp, #1024]", a push or a call), and a loop of
# such steps is as good as the steps written out. <out> is empty where the
# code is probed so, and otherwise says where it is not.
#
# The interval is the largest step that the compilers probe by: a 4 KiB page
# on x86-64, and on arm64 GCC's 64 KiB guard (clang probes each 4 KiB page
# there, which is within it).
#
# A step made by moving a register into the stack pointer (clang's alloca)
# is not seen: on arm64 such code shows no probe at all, but on x86-64 a
# call after it can read as its probe. The frame that the check reads has
# no such step.
function(ksubgraph_stack_unprobed processor code out)
    if(processor MATCHES "^(x86_64|AMD64|amd64)$")
        set(interval 4096)
    elseif(processor MATCHES "^(aarch64|arm64)$")
        set(interval 65536)
    else()
        message(FATAL_ERROR "no stack probe known for ${processor}")
    endif()
    string(REPLACE ";" "%3B" code "${code}")
    string(REGEX MATCHALL "[^\n]+" lines "${code}")
    set(pending 0)       # bytes lowered since the last write at the stack pointer
    set(probes 0)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^ *[0-9a-f]+:[ \t]+([a-z][a-z0-9.]*)[ \t]*([^ \t][^\n]*)?$")
            continue()
        endif()
        set(mnemonic "${CMAKE_MATCH_1}")
        set(operands "${CMAKE_MATCH_2}")
        # GNU objdump and llvm-objdump differ in spacing, in comments and in
        # writing immediates in hexadecimal or decimal.
        string(REGEX REPLACE "[ \t]+(//|# |<).*$" "" operands "${operands}")
        string(REGEX REPLACE ", +" "," operands "${operands}")
        _ksubgraph_stack_step("${processor}" "${mnemonic}" "${operands}" ${pending} lowered written)
        if(written)
            if(pending GREATER 0)
                math(EXPR probes "${probes} + 1")
            endif()
            set(pending 0)
        elseif(lowered STREQUAL "unknown")
            set(${out} "the stack pointer is lowered by an amount not known here, with no write at it: ${line}"
                PARENT_SCOPE)
            return()
        elseif(lowered GREATER 0)
            math(EXPR pending "${pending} + ${lowered}")
            if(pending GREATER interval)
                string(CONCAT why "the stack pointer is lowered by ${pending} bytes, more than the ${interval} "
                                  "of a probe, before memory there is written: ${line}")
                set(${out} "${why}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    # A frame that is never lowered page by page proves nothing either way.
    if(probes EQUAL 0)
        set(${out} "the stack pointer is never lowered and then written at" PARENT_SCOPE)
        return()
    endif()
    set(${out} "" PARENT_SCOPE)
endfunction()

# _ksubgraph_stack_step(<processor> <mnemonic> <operands> <pending> <lowered> <written>):
# what one instruction does to the stack, <pending> bytes below where the
# stack pointer was last written at: <lowered> the bytes by which it lowers
# the stack pointer (0 if it does not, "unknown" if by a register's value),
# <written> whether it writes memory within those bytes, at the stack
# pointer or a constant offset from it (not at an index from it, which is
# an access within the frame).
function(_ksubgraph_stack_step processor mnemonic operands pending lowered_var written_var)
    set(lowered 0)
    set(written FALSE)
    set(offset "")
    if(processor MATCHES "^(x86_64|AMD64|amd64)$")
        # AT&T syntax: the destination is the last operand.
        if(mnemonic MATCHES "^(push|call)")
            set(written TRUE)
        elseif(operands MATCHES "(^|,)(-?(0x[0-9a-f]+|[0-9]+))?\\(%rsp\\)$")
            # Taken before the next MATCHES, which clears it.
            set(offset "${CMAKE_MATCH_2}")
            if(NOT mnemonic MATCHES "^(cmp|test|bt|prefetch|nop|lea)")
                set(written TRUE)
            endif()
        elseif(operands MATCHES "^\\$(-?(0x[0-9a-f]+|[0-9]+)),%rsp$")
            _ksubgraph_signed("${CMAKE_MATCH_1}" value)
            if(mnemonic MATCHES "^sub")
                set(lowered ${value})
            elseif(mnemonic MATCHES "^add" AND value LESS 0)
                math(EXPR lowered "0 - ${value}")
            elseif(mnemonic MATCHES "^and" AND value LESS 0)
                math(EXPR lowered "-1 - ${value}")   # an alignment: at most this much lower
            endif()
        elseif(mnemonic MATCHES "^lea" AND operands MATCHES "^-(0x[0-9a-f]+|[0-9]+)\\(%rsp\\),%rsp$")
            math(EXPR lowered "${CMAKE_MATCH_1}")
        elseif(operands MATCHES "^%[a-z0-9]+,%rsp$" AND mnemonic MATCHES "^sub")
            set(lowered unknown)
        endif()
    elseif(processor MATCHES "^(aarch64|arm64)$")
        if(mnemonic MATCHES "^st" AND operands MATCHES "\\[sp(,#(-?(0x[0-9a-f]+|[0-9]+)))?\\]!?(,#-?(0x[0-9a-f]+|[0-9]+))?$")
            set(offset "${CMAKE_MATCH_2}")
            set(written TRUE)
        elseif(mnemonic STREQUAL "sub" AND operands MATCHES "^sp,sp,#(0x[0-9a-f]+|[0-9]+)(,lsl #([0-9]+))?$")
            set(shift 0)
            if(CMAKE_MATCH_3)
                set(shift ${CMAKE_MATCH_3})
            endif()
            math(EXPR lowered "${CMAKE_MATCH_1} << ${shift}")
        elseif(mnemonic STREQUAL "sub" AND operands MATCHES "^sp,sp,[wx][0-9]+")
            set(lowered unknown)
        endif()
    endif()
    # A write above the stack pointer touches a new page only if it is below
    # where the stack pointer was before it was last lowered.
    if(written AND NOT offset STREQUAL "")
        math(EXPR offset "${offset}")
        if(NOT offset LESS pending)
            set(written FALSE)
        endif()
    endif()
    set(${lowered_var} "${lowered}" PARENT_SCOPE)
    set(${written_var} "${written}" PARENT_SCOPE)
endfunction()

# _ksubgraph_signed(<0x...> <out>): objdump's hexadecimal immediate as a
# signed 64-bit number (it writes "add $-128" as 0xffffffffffffff80, which
# math(EXPR) cannot read as it is).
function(_ksubgraph_signed hex out)
    string(LENGTH "${hex}" length)
    if(length EQUAL 18 AND hex MATCHES "^0x[89a-f]")
        string(SUBSTRING "${hex}" 2 -1 digits)
        set(complement "0x")
        foreach(at RANGE 15)
            string(SUBSTRING "${digits}" ${at} 1 digit)
            math(EXPR digit "15 - 0x${digit}" OUTPUT_FORMAT HEXADECIMAL)
            string(SUBSTRING "${digit}" 2 -1 digit)
            string(APPEND complement "${digit}")
        endforeach()
        math(EXPR value "0 - ${complement} - 1")
    else()
        math(EXPR value "${hex}")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
