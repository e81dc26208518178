# cmake -DPROGRAM=exe -DNAME=name -DSECTION=n -DSUMMARY=text -DVERSION=v -DOUT=file -P ManPage.cmake
# Writes a man page from the program's --help: the help is the one description kept up to date.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result
                ENCODING UTF-8)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${result})")
endif()
# The usage line names the program, not where it was built.
string(REPLACE "Usage: ${PROGRAM}" "Usage: ${NAME}" help "${help}")
# roff: a backslash is written \e; a line may not start with a dot or an apostrophe.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(TOUPPER "${NAME}" upper)
file(WRITE ${OUT}
".TH ${upper} ${SECTION} \"\" \"${NAME} ${VERSION}\" \"Morvanta\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH SYNOPSIS
.B ${NAME}
[\\fIOPTIONS\\fR]
.SH OPTIONS
The options as \\fB${NAME} \\-\\-help\\fR prints them:
.PP
.nf
${help}.fi
.SH SEE ALSO
The README of the Morvanta sources.
")
