# The demo's post: the path of a user-defined operation as an NC program in
# a plain G-code dialect.  The host sets each event's mom_ variables and calls
# the procedure of the event; MOM_output_literal writes a line.  At the end a
# user routine (examples/cam/post_routine.c) reads the extent the post kept
# and answers with an array and associative elements, which the post prints.

proc MOM_start_of_program {} {
    set ::seq 0
    set ::last_feed -1
    array unset ::demo_extent
    MOM_output_literal "%"
    MOM_output_literal "O0001 (CONTOUR)"
}

proc emit {text} {
    incr ::seq 10
    MOM_output_literal [format "N%04d %s" $::seq $text]
}

proc xyz {} {
    return [format "X%.3f Y%.3f Z%.3f" $::mom_position(0) $::mom_position(1) $::mom_position(2)]
}

proc MOM_tool_change {} {
    set comment [expr {$::mom_text ne "" ? " ($::mom_text)" : ""}]
    emit "T$::mom_tool_number M06$comment"
    if {$::mom_adjust_given} { emit "G43 H$::mom_adjust_register" }
}

proc MOM_spindle_on {} { emit [format "S%g M03" $::mom_speed] }
proc MOM_spindle_off {} { emit "M05" }
proc MOM_coolant_on {} { emit "M08" }
proc MOM_coolant_off {} { emit "M09" }

proc feed {} {
    if {$::mom_feed_rate == $::last_feed} { return "" }
    set ::last_feed $::mom_feed_rate
    return [format " F%g" $::mom_feed_rate]
}

proc MOM_fedrat {} { set ::last_feed -1 }

# Keeps the extent of the cutting moves: x min, x max, y min, y max.
proc extend {} {
    if {$::mom_feed_rate == 0} { return }
    set x $::mom_position(0)
    set y $::mom_position(1)
    if {![info exists ::demo_extent(0)]} {
        array set ::demo_extent [list 0 $x 1 $x 2 $y 3 $y]
        return
    }
    if {$x < $::demo_extent(0)} { set ::demo_extent(0) $x }
    if {$x > $::demo_extent(1)} { set ::demo_extent(1) $x }
    if {$y < $::demo_extent(2)} { set ::demo_extent(2) $y }
    if {$y > $::demo_extent(3)} { set ::demo_extent(3) $y }
}

proc MOM_motion {} {
    extend
    if {$::mom_arc_radius > 0} {
        set g [expr {$::mom_arc_direction == 1 ? "G03" : "G02"}]
        set i [expr {$::mom_arc_center(0) - $::last_x}]
        set j [expr {$::mom_arc_center(1) - $::last_y}]
        emit [format "%s %s I%.3f J%.3f%s" $g [xyz] $i $j [feed]]
    } elseif {$::mom_feed_rate == 0} {
        set ::last_feed -1
        emit "G00 [xyz]"
    } else {
        emit "G01 [xyz][feed]"
    }
    set ::last_x $::mom_position(0)
    set ::last_y $::mom_position(1)
}
set ::last_x 0
set ::last_y 0

proc MOM_end_of_program {} {
    MOM_run_user_routine libzy_post_routines.so zy_demo_post_summary
    MOM_output_literal [format "(SIZE %g X %g, AREA %.1f, %s)" $::demo_size(0) $::demo_size(1) \
        $::demo_info(area) $::demo_info(check)]
    emit "M30"
    MOM_output_literal "%"
}
