# Writes one support file of the program folder: a short text that names it.
get_filename_component(name ${OUT} NAME)
file(WRITE ${OUT} "Orvalis support file ${name}\n")
