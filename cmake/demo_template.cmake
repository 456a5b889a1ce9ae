# The demo's TEMPLATE.VF: the shipped template with its "*INCLUDE" line switched on,
# so that the dependency scan finds the demo compiler's headers in C:\INCLUDE.
#   cmake -DFROM=<data/support/TEMPLATE.VF> -DTO=<demo template> -P cmake/demo_template.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT FROM OR NOT TO)
  message(FATAL_ERROR "usage: cmake -DFROM=<template> -DTO=<demo template> -P demo_template.cmake")
endif()
# file(READ) gives the lines without their CR; the template keeps its CR LF lines.
file(READ ${FROM} text)
string(REPLACE "\r" "" text "${text}")
set(hint "(remove the \"; \" in front to use it):")
set(line "; *INCLUDE |C:\\INCLUDE|")
string(FIND "${text}" "${hint}" hint_at)
string(FIND "${text}" "${line}" line_at)
if(hint_at LESS 0 OR line_at LESS 0)
  message(FATAL_ERROR "${FROM} has no commented-out \"*INCLUDE |C:\\INCLUDE|\" line to switch on")
endif()
string(REPLACE "${hint}" "(the demo compiler's headers are there):" text "${text}")
string(REPLACE "${line}" "*INCLUDE |C:\\INCLUDE|" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TO} "${text}")
