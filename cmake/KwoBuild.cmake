# What keeps the build light: the compiler cache and precompiled headers shared between targets.
#
# Precompiled headers: one header of the Qt Widgets classes and the standard library for the
# libraries of windows and dialogs, one for the GUI tests (the same plus GoogleTest and QTest)
# and one for the other tests (GoogleTest and the standard library). Each is compiled once, in
# a target of its own, and every other target of its kind reuses it; gcc takes a precompiled
# header only when the flags that matter are the same, so a kind is a set of equal flags.
# Off by default, and in CI: without them each file is compiled with only what it includes, so a
# missing include shows in the README's build. Measured on two cores (a clean build, compiler
# cache off), they took an eighth off the line-tables build, though the kernel's share grew by
# half (headers of 120 to 230 MB paged in for every file), and nothing off the sanitizer build,
# where code generation dominates. Turn them on with -DKWO_PRECOMPILED_HEADERS=ON for a faster
# local build; each file must still include what it uses.
option(KWO_PRECOMPILED_HEADERS "Share precompiled Qt and GoogleTest headers between targets" OFF)

# How much debug information an optimized build carries: "full" (the default, -g: types,
# variables and lines, for a debugger) or "lines" (-g1: functions and line tables, enough for
# backtraces and sanitizer reports). Debug information is about a quarter of the compiler's time
# here and most of the linker's input; CI, which never starts a debugger, builds with "lines".
set(KWO_DEBUG_INFO full CACHE STRING "Debug information in optimized builds: full or lines")
set_property(CACHE KWO_DEBUG_INFO PROPERTY STRINGS full lines)
if(KWO_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(NOT KWO_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "KWO_DEBUG_INFO is full or lines, not ${KWO_DEBUG_INFO}")
endif()

# The compiler cache. gcc's precompiled headers are cached only with this sloppiness (the
# macros defined before the header, __DATE__ and __TIME__, which this code does not use), and
# the header must reach the preprocessor's output (-fpch-preprocess, see kwo_pch_flags); set in
# the launcher, so that every build gets it, not only the scripts'.
find_program(CCACHE_PROGRAM ccache)
find_program(KWO_ENV_PROGRAM env)
if(CCACHE_PROGRAM AND KWO_ENV_PROGRAM)
  # QTest's folders are taken out of every test's flags (kwo_pch_flags); ccache need not hash them.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KWO_ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros
      "CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*" ${CCACHE_PROGRAM})
elseif(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

set(KWO_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <functional> <map> <memory>
  <mutex> <optional> <string> <string_view> <utility> <vector>)

set(KWO_PCH_QT_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDir> <QFile> <QFormLayout>
  <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QIcon> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QObject> <QPlainTextEdit> <QProgressBar> <QPushButton> <QRadioButton>
  <QShowEvent> <QString> <QStringList> <QTableWidget> <QTimer> <QTreeWidget> <QVBoxLayout>
  <QWidget>)

set(KWO_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Makes `name`, the target that compiles the precompiled header of one kind, linked with `libs`
# so that its flags are those of the targets that reuse it. Call it in the folder of those
# targets: some flags (QTest's test case folders) name the folder.
function(kwo_add_pch name)
  if(NOT KWO_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBS")
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeader.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
  kwo_pch_flags(${name})
endfunction()

# gcc puts the header's name, not its text, into the preprocessor's output, so that the
# compiler cache can hash the header it was given.
# QTest puts the test's folders into a macro for QFINDTESTDATA, which these tests do not use; as
# paths they would make the precompiled header, and with it every test, differ between build
# folders and checkouts, and the compiler cache would serve none of them.
function(kwo_pch_flags target)
  if(CMAKE_CXX_COMPILER_LAUNCHER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_LAUNCHER AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang checks the header's time stamp, which a header restored from the cache does not keep.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# `target` reuses the precompiled header compiled by `pch`.
function(kwo_use_pch target pch)
  if(NOT KWO_PRECOMPILED_HEADERS)
    # QTest's folder macros still go, so that the compiler cache serves the tests anywhere.
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  kwo_pch_flags(${target})
endfunction()

# Moc for `target`, whose sources are the .cpp files of its folder. The moc step runs again only
# when a file it has read changes, so a header added beside the sources later would never be read
# (the link then fails with an undefined vtable). When the folder's files change, the re-run of
# CMake that the glob brings about removes the moc step's stamp, so that the step runs again.
function(kwo_automoc target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  get_target_property(dir ${target} SOURCE_DIR)
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_moc_files.txt)
  set(before "")
  if(EXISTS ${list_file})
    file(READ ${list_file} before)
  endif()
  if(NOT before STREQUAL "${files}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${files}")
  endif()
endfunction()

# Compiles `target`'s files in batches: a dialog's compile is mostly Qt's headers, read once per
# batch instead of once per file. Each file keeps its file-local names in a namespace of its own,
# so that files of one batch do not clash.
function(kwo_batch target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# One area's dialogs: a library kwo_dialogs_<area> of the folder's sources, once it has any.
function(kwo_add_dialog_area area)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(kwo_dialogs_${area} STATIC ${sources})
  kwo_automoc(kwo_dialogs_${area})
  kwo_batch(kwo_dialogs_${area})
  target_link_libraries(kwo_dialogs_${area} PUBLIC kwo_dialogs_common kwo_snmp_ui kwo_snmp kwo_platform_ui kwo_platform
                                                   Qt6::Widgets ${ARGN})
  kwo_use_pch(kwo_dialogs_${area} kwo_pch_qt)
endfunction()
