# The demo's simulation handler: the host runs the path through the machine
# and sets mom_sim_axis (the axis positions, by name) and mom_sim_time before
# each event's procedure.  It lists the first motions' axes; at the end a user
# routine (examples/cam/post_routine.c) asks the engine for the table
# junction's place.

proc MOM_motion {} {
    if {[incr ::motions] > 4} { return }
    set line [format "motion %d:" $::motions]
    foreach a [lsort [array names ::mom_sim_axis]] {
        append line [format " %s%.3f" $a $::mom_sim_axis($a)]
    }
    MOM_output_literal $line
}
set ::motions 0

proc MOM_end_of_program {} {
    MOM_run_user_routine libzy_post_routines.so zy_demo_sim_report
    MOM_output_literal [format "(TABLE IN MTCS %.3f %.3f %.3f, TIME %.2f S)" \
        $::demo_table(0) $::demo_table(1) $::demo_table(2) $::mom_sim_time]
}
