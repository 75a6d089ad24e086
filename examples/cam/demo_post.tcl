# The demo's post: the path of a user-defined operation as an NC program in
# a plain G-code dialect (RS274NGC, as LinuxCNC's interpreter reads it) for a
# three-axis mill.  The host sets each event's mom_ variables and calls the
# procedure of the event; MOM_output_literal writes a line.  At the end a
# user routine (examples/cam/post_routine.c) reads the extent the post kept
# and answers with an array and associative elements, which the post prints.
#
# What the program does is what the path says, or the post fails (a Tcl
# error: the run writes no program):
# - a safe start block in the part's units (mom_part_unit, MM or IN), with
#   absolute distances, the XY plane and no compensation, length offset,
#   canned cycle or inverse-time feed left from before;
# - a rapid is a motion of type 1, or of type 0 on a line without a feed;
#   every other motion cuts, at its own feed (feed unit 0 mm/min, 1 in/min)
#   or else at the feed the path last set (a feed-rate event, in mm/min, or
#   an earlier cut's); a cut with neither fails;
# - an arc is written in the plane its axis is normal to (G17, G18, G19 with
#   I J, I K, J K), its direction (1 counter-clockwise about the axis, else
#   clockwise) seen from the plane's positive axis; an arc whose written ends
#   coincide is a full turn when it sweeps more than a half turn, else a
#   line to its end;
# - a helix (a pitch above 0 and a rise along its axis) makes the turns its
#   rise over its pitch gives: P<n> where that is more than one (n counts
#   the turn it ends in); a helix whose ends its pitch cannot join fails;
# - every tool change states its length offset: the register given, else
#   the tool's number, G49 for tool 0; the control stops the spindle at the
#   change, and compensation cannot stay on through it (G40 before it), so
#   before the next motion (or dwell) the program restores what the path
#   still has on: the spindle at its speed and direction, the coolant, and
#   compensation on the same side with the new tool's register (its number
#   as D; without D where the path gave none), whose first motion, the
#   lead-in, must be straight;
# - no block the interpreter refuses in its modal state: an arc right after
#   compensation is turned off, and an arc outside the XY plane while it is
#   on, fail (naming the motion); compensation is turned on in the XY plane;
# - spindle direction 0 clockwise (M03), 1 counter-clockwise (M04); coolant
#   0 or 1 flood (M08), 2 mist (M07); dwell unit 0 seconds, 1 turns of the
#   spindle; cutter compensation mode 0 off (G40), mode 1 side 1 left (G41),
#   side 2 right (G42), its register as D;
# - events it has no line for (a tool axis off +Z, through coolant, ...)
#   fail; the host fails the run for an event that acts on the machine and
#   has no procedure here.

proc MOM_start_of_program {} {
    set ::seq 0
    set ::feed 0
    set ::last_f ""
    set ::spindle ""
    set ::speed 0
    set ::skip 0
    set ::plane G17
    set ::cutcom G40
    set ::cutcom_d ""
    set ::coolant ""
    set ::tool 0
    set ::motion 0
    set ::after_g40 0
    set ::lead_in 0
    array set ::restore {spindle 0 coolant 0 cutcom ""}
    catch {unset ::start}
    array unset ::demo_extent
    switch -- $::mom_part_unit {
        MM { set ::unit G21; set ::digits 3; set ::per_mm 1.0 }
        IN { set ::unit G20; set ::digits 4; set ::per_mm [expr {1.0 / 25.4}] }
        default { error "the part's unit $::mom_part_unit cannot be written" }
    }
    MOM_output_literal "%"
    MOM_output_literal "O0001 (CONTOUR)"
    emit "$::unit G90 G17 G40 G49 G80 G94"
}

proc emit {text} {
    incr ::seq 10
    MOM_output_literal [format "%sN%04d %s" [expr {$::skip ? "/" : ""}] $::seq $text]
}

# A number in the program's resolution, refused when it is none.
proc num {v {digits ""}} {
    if {$digits eq ""} { set digits $::digits }
    if {[catch {expr {abs($v) < 1e9}} ok] || !$ok} { error "the value $v cannot be written" }
    set t [format "%.*f" $digits $v]
    if {[regexp {^-0\.?0*$} $t]} { set t [string range $t 1 end] }
    return $t
}

# A number without trailing zeros (feeds, speeds, times).
proc short {v} {
    set t [num $v 4]
    if {[string first . $t] >= 0} { set t [string trimright [string trimright $t 0] .] }
    return $t
}

# A comment of the event's text, when it has one: parentheses and control
# characters would end or break it.
proc comment {text} {
    set t [string trim [regsub -all {[()\x00-\x1f\x7f]} $text " "]]
    return [expr {$t eq "" ? "" : " ($t)"}]
}

proc xyz {p} {
    return "X[num [lindex $p 0]] Y[num [lindex $p 1]] Z[num [lindex $p 2]]"
}

proc MOM_tool_change {} {
    set n $::mom_tool_number
    # Compensation belongs to the tool going out (a control changes no tool
    # under it): off before the change, on again after it.
    if {$::cutcom ne "G40"} {
        set ::restore(cutcom) $::cutcom
        set ::cutcom G40
        set ::after_g40 1
        emit "G40"
    }
    emit "T$n M06[comment $::mom_text]"
    set ::tool $n
    if {$::mom_adjust_given} {
        set h $::mom_adjust_register
        if {$h < 0} { error "tool $n: no length register $h" }
        emit [expr {$h == 0 ? "G49" : "G43 H$h"}]
    } else {
        emit [expr {$n > 0 ? "G43 H$n" : "G49"}]
    }
    # The change stops the spindle; the path has not.
    if {$::spindle ne ""} { set ::restore(spindle) 1 }
    if {$::coolant ne ""} { set ::restore(coolant) 1 }
}

# What a tool change took and the path still has on, before the next
# motion or dwell: spindle, coolant, then compensation (its lead-in is the
# next motion).
proc restore {} {
    if {$::restore(spindle)} {
        emit [expr {$::speed > 0 ? "S[short $::speed] $::spindle" : $::spindle}]
    }
    if {$::restore(coolant)} { emit $::coolant }
    if {$::restore(cutcom) ne ""} {
        set ::cutcom $::restore(cutcom)
        set d [expr {$::cutcom_d ne "" && $::tool > 0 ? " D$::tool" : ""}]
        emit "[in_xy]$::cutcom$d"
        set ::after_g40 0
        set ::lead_in 1
    }
    array set ::restore {spindle 0 coolant 0 cutcom ""}
}

# Compensation is turned on in the XY plane: "G17 " when another is active.
proc in_xy {} {
    if {$::plane eq "G17"} { return "" }
    set ::plane G17
    return "G17 "
}

proc MOM_tool_length_comp {} {
    set h $::mom_number
    emit "[expr {$h > 0 ? "G43 H$h" : "G49"}][comment $::mom_text]"
}

proc MOM_spindle_on {} {
    switch -- $::mom_direction {
        0 { set m M03 }
        1 { set m M04 }
        default { error "spindle direction $::mom_direction cannot be written" }
    }
    if {$::mom_speed_mode != 0} { error "spindle speed mode $::mom_speed_mode cannot be written (revolutions a minute only)" }
    set s ""
    if {$::mom_speed_given} {
        set ::speed $::mom_speed
        set s "S[short $::mom_speed] "
    }
    set range [expr {$::mom_range_given ? [comment "RANGE $::mom_range"] : ""}]
    set ::spindle $m
    set ::restore(spindle) 0
    emit "$s$m$range[comment $::mom_text]"
}

proc MOM_spindle_reverse {} {
    switch -- $::spindle {
        M03 { set ::spindle M04 }
        M04 { set ::spindle M03 }
        default { error "spindle reverse with the spindle stopped" }
    }
    set ::restore(spindle) 0
    emit "$::spindle[comment $::mom_text]"
}

proc MOM_spindle_off {} {
    set ::spindle ""
    set ::restore(spindle) 0
    emit "M05[comment $::mom_text]"
}

proc MOM_coolant_on {} {
    switch -- $::mom_coolant {
        0 - 1 { set m M08 }
        2 { set m M07 }
        default { error "coolant $::mom_coolant (through the tool) has no code in this dialect" }
    }
    set ::coolant $m
    set ::restore(coolant) 0
    emit "$m[comment $::mom_text]"
}

proc MOM_coolant_off {} {
    set ::coolant ""
    set ::restore(coolant) 0
    emit "M09[comment $::mom_text]"
}
proc MOM_op_stop {} { emit "M01[comment $::mom_text]" }
proc MOM_stop {} { emit "M00[comment $::mom_text]" }
proc MOM_op_skip_on {} { set ::skip 1 }
proc MOM_op_skip_off {} { set ::skip 0 }

proc MOM_dwell {} {
    restore
    set d $::mom_duration
    if {$::mom_unit == 1} {
        if {$::spindle eq "" || !($::speed > 0)} { error "a dwell of $d turns with the spindle stopped" }
        set d [expr {$d * 60.0 / $::speed}]
    } elseif {$::mom_unit != 0} {
        error "dwell unit $::mom_unit cannot be written"
    }
    emit "G04 P[short $d][comment $::mom_text]"
}

proc MOM_cutcom {} {
    if {$::mom_plane_given && $::mom_plane != 0} { error "cutter compensation in plane $::mom_plane cannot be written" }
    set d [expr {$::mom_register_given ? " D$::mom_register_number" : ""}]
    switch -- $::mom_mode,$::mom_side {
        0,0 - 0,1 - 0,2 - 0,3 { set g G40 }
        1,1 { set g G41 }
        1,2 { set g G42 }
        default { error "cutter compensation mode $::mom_mode side $::mom_side cannot be written" }
    }
    # The path states compensation itself: nothing of it to restore.
    set ::restore(cutcom) ""
    set ::lead_in 0
    if {$g eq "G40"} {
        if {$::cutcom ne "G40"} { set ::after_g40 1 }
        set ::cutcom G40
        emit "G40[comment $::mom_text]"
        return
    }
    # The other side is taken from compensation off.
    if {$::cutcom ne "G40"} { emit "G40" }
    set ::cutcom $g
    set ::cutcom_d $d
    set ::after_g40 0
    emit "[in_xy]$g$d[comment $::mom_text]"
}

proc MOM_fedrat {} {
    if {[catch {expr {$::mom_value > 0 && $::mom_value < 1e9}} ok] || !$ok} {
        error "feed rate $::mom_value cannot be written"
    }
    set ::feed $::mom_value
}

proc MOM_text {} { MOM_output_literal [string trimleft [comment $::mom_text]] }
proc MOM_pprint {} { MOM_text }
proc MOM_opmessage {} {
    set t [string trim [regsub -all {[()\x00-\x1f\x7f]} $::mom_text " "]]
    emit "(MSG,$t)"
}

# The F word of a cut: its own feed, else the feed the path last set.
proc feed {} {
    set f $::mom_feed_rate
    if {[catch {expr {$f > 0}} own]} { error "feed rate $f cannot be written" }
    if {$own} {
        switch -- $::mom_feed_unit {
            0 { set ::feed $f }
            1 { set ::feed [expr {$f * 25.4}] }
            default { error "feed unit $::mom_feed_unit cannot be written" }
        }
    } elseif {!($::feed > 0)} {
        error "a cut (motion type $::mom_motion_type) has no feed rate, and no feed was set before it"
    }
    set word "F[short [expr {$::feed * $::per_mm}]]"
    if {$word eq $::last_f} { return "" }
    set ::last_f $word
    return " $word"
}

# Keeps the extent of the cutting moves: x min, x max, y min, y max.
proc extend {} {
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

# The plane an arc's axis is normal to: its G code, the indices of its two
# axes and of its normal, and the letters of its centre words.
proc arc_plane {} {
    set a [list $::mom_arc_axis(0) $::mom_arc_axis(1) $::mom_arc_axis(2)]
    set n [expr {sqrt([lindex $a 0] ** 2 + [lindex $a 1] ** 2 + [lindex $a 2] ** 2)}]
    if {!($n > 0)} { error "an arc without an axis" }
    foreach {k g i j letters} {2 G17 0 1 {I J} 1 G18 0 2 {I K} 0 G19 1 2 {J K}} {
        set c [expr {[lindex $a $k] / $n}]
        if {abs(abs($c) - 1.0) < 1e-9} { return [list $g $i $j $k $letters [expr {$c > 0 ? 1 : -1}]] }
    }
    error "an arc about ([join $a {, }]) lies in no plane of the machine's axes"
}

proc arc {start end} {
    lassign [arc_plane] g i j k letters sign
    switch -- $::mom_arc_direction {
        1 { set about_axis 1 }
        0 - 2 { set about_axis -1 }
        default { error "arc direction $::mom_arc_direction cannot be written" }
    }
    # Counter-clockwise seen from the plane's positive axis (G03), or not.
    set ccw [expr {$about_axis * $sign > 0}]
    set c [list $::mom_arc_center(0) $::mom_arc_center(1) $::mom_arc_center(2)]
    set us [expr {[lindex $start $i] - [lindex $c $i]}]
    set vs [expr {[lindex $start $j] - [lindex $c $j]}]
    set ue [expr {[lindex $end $i] - [lindex $c $i]}]
    set ve [expr {[lindex $end $j] - [lindex $c $j]}]
    set r1 [expr {hypot($us, $vs)}]
    set r2 [expr {hypot($ue, $ve)}]
    set res [expr {10.0 ** -$::digits}]
    if {abs($r1 - $r2) > 5 * $res} {
        error "the arc's ends are [num $r1] and [num $r2] from its centre"
    }
    # The sweep the path means, from start to end in the arc's direction
    # (ends that meet: a full turn).
    set sweep [expr {atan2($us * $ve - $vs * $ue, $us * $ue + $vs * $ve)}]
    if {!$ccw} { set sweep [expr {-$sweep}] }
    if {$sweep <= 1e-12} { set sweep [expr {$sweep + 2 * acos(-1)}] }
    # A helix: the whole turns its rise over its pitch adds.
    set turns 0
    set pitch $::mom_helix_pitch
    set rise [expr {[lindex $end $k] - [lindex $start $k]}]
    if {[catch {expr {$pitch > 0 && $pitch < 1e9}} helix]} { error "motion $::motion: a helix pitch of $pitch cannot be written" }
    if {$helix && abs($rise) >= $res} {
        set want [expr {2 * acos(-1) * abs($rise) / $pitch}]
        set turns [expr {round(($want - $sweep) / (2 * acos(-1)))}]
        set total [expr {$sweep + 2 * acos(-1) * $turns}]
        if {$turns < 0 || $turns > 10000 || abs($want - $total) * $r1 > 5 * $res} {
            error [format "motion %d: a helix rising %s at a pitch of %s makes %.4g turns, which its ends do not allow" \
                $::motion [num $rise] [num $pitch] [expr {$want / (2 * acos(-1))}]]
        }
    }
    set same [expr {[num [lindex $start $i]] eq [num [lindex $end $i]] && [num [lindex $start $j]] eq [num [lindex $end $j]]}]
    # The interpreter's turns: the turn the arc ends in counted; with written
    # ends that coincide, whole turns only.
    set p [expr {$turns + 1}]
    if {$same && $sweep <= acos(-1)} {
        set p $turns
        # Below the program's resolution: the interpreter would cut a full turn.
        if {$p == 0} { return "G01 [xyz $end]" }
    }
    if {$r1 < $res} { error "an arc of radius [num $r1] cannot be written" }
    if {$::cutcom ne "G40" && $g ne "G17"} {
        error "motion $::motion: an arc in the plane of $g while cutter compensation is on (the interpreter changes no plane under it)"
    }
    set words [format "%s %s %s%s %s%s%s" [expr {$ccw ? "G03" : "G02"}] [xyz $end] \
        [lindex $letters 0] [num [expr {-$us}]] [lindex $letters 1] [num [expr {-$vs}]] [expr {$p > 1 ? " P$p" : ""}]]
    if {$g ne $::plane} {
        set ::plane $g
        set words "$g $words"
    }
    return $words
}

proc MOM_motion {} {
    incr ::motion
    restore
    set a [list $::mom_tool_axis(0) $::mom_tool_axis(1) $::mom_tool_axis(2)]
    if {[lindex $a 0] != 0 || [lindex $a 1] != 0 || [lindex $a 2] < 0} {
        error "a tool axis of ([join $a {, }]) needs a multi-axis machine"
    }
    set end [list $::mom_position(0) $::mom_position(1) $::mom_position(2)]
    set is_arc [expr {$::mom_arc_radius > 0}]
    set own [expr {$::mom_feed_rate > 0}]
    if {$::mom_motion_type == 1 || ($::mom_motion_type == 0 && !$is_arc && !$own)} {
        if {$is_arc} { error "a rapid arc cannot be written" }
        emit "G00 [xyz $end]"
    } else {
        if {$is_arc && ![info exists ::start]} { error "an arc with no motion before it has no start" }
        if {$is_arc && $::after_g40} {
            error "motion $::motion: an arc right after cutter compensation is turned off (the interpreter needs a straight move there)"
        }
        if {$is_arc && $::lead_in} {
            error "motion $::motion: an arc as the lead-in of cutter compensation restored after a tool change (it must be straight)"
        }
        set f [feed]
        set words [expr {$is_arc ? [arc $::start $end] : "G01 [xyz $end]"}]
        emit "$words$f"
        extend
    }
    set ::start $end
    set ::after_g40 0
    set ::lead_in 0
}

proc MOM_end_of_program {} {
    if {[info exists ::demo_extent(0)]} {
        MOM_run_user_routine libzy_post_routines.so zy_demo_post_summary
        MOM_output_literal [format "(SIZE %g X %g, AREA %.1f, %s)" $::demo_size(0) $::demo_size(1) \
            $::demo_info(area) $::demo_info(check)]
    }
    emit "M30"
    MOM_output_literal "%"
}
