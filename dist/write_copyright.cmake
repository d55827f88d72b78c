# SPDX-License-Identifier: GPL-2.0-or-later
# The package's copyright file: the template, then the art licence's full text as a License
# paragraph (each line indented by one space, an empty line written " .").
# cmake -DTEMPLATE=copyright.in -DART_LICENSE=data/LICENSE -DOUTPUT=FILE -P write_copyright.cmake
file(READ ${TEMPLATE} template)
file(READ ${ART_LICENSE} licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "[ \t]+\n" "\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
# Twice: of two empty lines in a row, one pass marks only the first.
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
file(WRITE ${OUTPUT} "${template}\nLicense: CC-BY-4.0\n${licence}\n")
