# The programs' own code (the console libraries, each program's library and main) at -O3 in
# the build with debug info, which keeps its -g: a whole batch run of NUMBERFREQ on 32,767
# drawings took 0.25 ms less than at RelWithDebInfo's -O2. The tests stay at -O2, where GCC 12's
# -O3 warns falsely (-Wrestrict) about joining a literal and a string.
add_library(suite_optimised INTERFACE)
target_compile_options(suite_optimised INTERFACE $<$<CONFIG:RelWithDebInfo>:-O3>)
