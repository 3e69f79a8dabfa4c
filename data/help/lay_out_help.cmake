# Lays out the help pages (run by data/help/CMakeLists.txt with SOURCE, OUT and PICTURES, the
# pictures joined with '|'): the
# pages of each language, a page per component-class topic copied from its kind's page, the
# stylesheet and the pictures. The folder is laid out anew, so a page removed from the sources
# does not stay behind.
string(REPLACE "|" ";" PICTURES "${PICTURES}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/pictures)
file(COPY ${SOURCE}/help.css DESTINATION ${OUT})
foreach(picture ${PICTURES})
  file(COPY ${picture} DESTINATION ${OUT}/pictures)
endforeach()
file(STRINGS ${SOURCE}/class_topics.tsv class_rows REGEX "^[0-9]")
foreach(language lang001 lang049)
  file(GLOB pages ${SOURCE}/${language}/*.htm)
  file(COPY ${pages} DESTINATION ${OUT}/${language})
  foreach(row ${class_rows})
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 topic)
    list(GET fields 1 kind)
    configure_file(${SOURCE}/${language}/families/${kind}.htm
                   ${OUT}/${language}/pelvane_${topic}.htm COPYONLY)
  endforeach()
endforeach()
