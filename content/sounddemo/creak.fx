creak
